/*
 * Paints pictures of remote controls, the wordmark banner and the icon with QPainter, and returns
 * each as a QImage. The painting helpers draw one remote, a key or a frame; they set pen and brush
 * on the painter they are given and do not put them back, so a caller must set its own again
 * before it draws on. Later shapes cover earlier ones, so the order of the calls decides what is
 * in front. Text needs a QGuiApplication to exist before the functions that write it run.
 */
#include "tools/artwork/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavo::artwork {

namespace {

const QColor formGrey(208, 208, 208);
const QColor brandBlue(22, 52, 110);
const QColor outlineGreen(0, 190, 0);
const QColor powerRed(210, 40, 40);

QFont sans(double pixels, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(static_cast<int>(pixels));
  f.setBold(bold);
  return f;
}

// The whole of a remote control, upright in its own coordinates: body, infrared
// window, power key and rows of keys. The caller places it with the painter's
// transform.
struct RemoteLook {
  QColor body;
  QColor key;
  // Read by drawRocker and drawKeypad for signs and letters; drawRemote puts no text on its keys
  // and does not use it.
  QColor keyText;
};

// Places and sizes are fractions of r, vertical positions from h and circle radii from w, so the
// rows stay apart only on a tall shape. The small keys end at 0.17 h + 0.07 w and the disc starts
// at 0.3 h - 0.3 w, so h must exceed about 2.85 w; the 52 x 196 remotes of the background have a
// ratio of 3.77.
void drawRemote(QPainter& p, const QRectF& r, const RemoteLook& look) {
  const double w = r.width();
  const double h = r.height();
  QLinearGradient shade(r.topLeft(), r.topRight());
  shade.setColorAt(0.0, look.body.lighter(125));
  shade.setColorAt(0.5, look.body);
  shade.setColorAt(1.0, look.body.darker(130));
  p.setPen(QPen(look.body.darker(160), std::max(1.0, w / 60)));
  p.setBrush(shade);
  p.drawRoundedRect(r, w * 0.28, w * 0.28);
  // Infrared window.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 10, 20));
  p.drawRoundedRect(QRectF(r.left() + w * 0.3, r.top() + h * 0.015, w * 0.4, h * 0.03), 2, 2);
  // Power key.
  p.setBrush(powerRed);
  p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + h * 0.1), w * 0.1, w * 0.1);
  // A row of small keys, then the navigation disc with its OK key.
  p.setBrush(look.key);
  for (int col = 0; col < 3; ++col) {
    p.drawEllipse(QPointF(r.left() + w * (0.25 + 0.25 * col), r.top() + h * 0.17), w * 0.07, w * 0.07);
  }
  p.drawEllipse(QPointF(r.center().x(), r.top() + h * 0.3), w * 0.3, w * 0.3);
  p.setBrush(look.body);
  p.drawEllipse(QPointF(r.center().x(), r.top() + h * 0.3), w * 0.12, w * 0.12);
  // Number keys, four rows of three.
  p.setBrush(look.key);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QPointF c(r.left() + w * (0.25 + 0.25 * col), r.top() + h * (0.47 + 0.085 * row));
      p.drawRoundedRect(QRectF(c.x() - w * 0.1, c.y() - h * 0.027, w * 0.2, h * 0.054), w * 0.05, w * 0.05);
    }
  }
  // Four coloured keys.
  const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(230, 200, 40),
                            QColor(40, 90, 200)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    p.drawRoundedRect(QRectF(r.left() + w * (0.1 + 0.205 * i), r.top() + h * 0.84, w * 0.17, h * 0.03), 2, 2);
  }
}

// A key pair of a keypad close-up: one rounded key split into an upper "+" half
// and a lower "-" half, with its name between them.
void drawRocker(QPainter& p, const QRectF& r, const RemoteLook& look, const QString& name) {
  p.setPen(QPen(look.key.darker(150), 1));
  p.setBrush(look.key);
  p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
  p.setPen(QPen(look.keyText, 2, Qt::SolidLine, Qt::FlatCap));
  const double cx = r.center().x();
  const double up = r.top() + r.height() * 0.2;
  const double down = r.bottom() - r.height() * 0.2;
  p.drawLine(QPointF(cx - 4, up), QPointF(cx + 4, up));
  p.drawLine(QPointF(cx, up - 4), QPointF(cx, up + 4));
  p.drawLine(QPointF(cx - 4, down), QPointF(cx + 4, down));
  p.setFont(sans(8, true));
  p.drawText(QRectF(r.left() - 4, r.center().y() - 6, r.width() + 8, 12), Qt::AlignCenter, name);
}

void drawRoundKey(QPainter& p, const QPointF& c, double radius, const QColor& colour) {
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawEllipse(c, radius, radius);
}

void outline(QPainter& p, const QRectF& r) {
  // The pen is centred on r and 2.5 wide, so 1.25 pixels lie inside it; callers grow the key's
  // rectangle by 3 or 3.5 to keep the frame clear of the key.
  p.setPen(QPen(outlineGreen, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 6, 6);
}

}  // namespace

QImage drawBackground() {
  QImage image(500, 280, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QLinearGradient sky(0, 0, 0, 280);
  sky.setColorAt(0.0, QColor(236, 240, 246));
  sky.setColorAt(1.0, QColor(170, 182, 202));
  p.fillRect(image.rect(), sky);

  // Three remotes fanned out on the left; the flags of the language choice
  // cover the right of the picture, so everything stays left of x 360.
  const RemoteLook dark{QColor(48, 52, 60), QColor(96, 102, 114), Qt::white};
  const RemoteLook silver{QColor(196, 200, 208), QColor(80, 86, 96), Qt::white};
  const RemoteLook blue{QColor(30, 64, 128), QColor(190, 202, 226), brandBlue};
  struct Placed {
    double x, y, angle;
    const RemoteLook* look;
  };
  const Placed remotes[] = {{48, 156, -16, &silver}, {122, 160, 14, &blue}, {84, 148, -1, &dark}};
  for (const auto& r : remotes) {
    p.save();
    // Moved first and rotated second, so each remote turns about its own origin, near its middle,
    // and not about the corner of the picture. save and restore keep one remote's transform from
    // adding to the next.
    p.translate(r.x, r.y);
    p.rotate(r.angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The same size as the body but 4 to the right and 6 down, in the remote's turned coordinates;
    // drawn before its own body, it falls on the remotes already placed.
    p.drawRoundedRect(QRectF(-22, -94, 52, 196), 14, 14);
    drawRemote(p, QRectF(-26, -100, 52, 196), *r.look);
    p.restore();
  }

  // Infrared waves from the front remote.
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(255, 140, 0, 170 - 40 * i), 3, Qt::SolidLine, Qt::RoundCap));
    const double radius = 12.0 + 11.0 * i;
    // QPainter counts arc angles in sixteenths of a degree, counter-clockwise from 3 o'clock: a
    // start of 50 degrees and a span of 80 give 50 to 130, centred on straight up. The centre (84,
    // 46) lies just above the tip of the dark remote, which is at about (82, 48).
    p.drawArc(QRectF(84 - radius, 46 - radius, 2 * radius, 2 * radius), 50 * 16, 80 * 16);
  }

  // The wordmark.
  QFont mark = sans(34, true);
  mark.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  // The width depends on the font that is found, so the mark shrinks a pixel at a time until it
  // fits 178; the floor of 12 ends the loop even if it never fits.
  while (QFontMetricsF(mark).horizontalAdvance(QStringLiteral("KORVELAN")) > 178 && mark.pixelSize() > 12) {
    mark.setPixelSize(mark.pixelSize() - 1);
  }
  p.setFont(mark);
  const QRectF markBox(176, 88, 184, 44);
  p.setPen(QColor(0, 0, 0, 60));
  p.drawText(markBox.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVELAN"));
  p.setPen(brandBlue);
  p.drawText(markBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVELAN"));
  p.fillRect(QRectF(178, 134, 176, 3), QColor(255, 140, 0));
  p.setFont(sans(15, true));
  p.setPen(QColor(70, 78, 92));
  p.drawText(QRectF(178, 142, 180, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("TAVO RC / PRISA RC"));
  p.setFont(sans(12, false));
  p.drawText(QRectF(178, 164, 180, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("universal remote controls"));
  return image;
}

QImage drawLogo() {
  QImage image(200, 30, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QLinearGradient band(0, 0, 0, 30);
  band.setColorAt(0.0, brandBlue.lighter(140));
  band.setColorAt(1.0, brandBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(0.5, 0.5, 199, 29), 6, 6);
  // Emblem: an infrared dot and its waves.
  p.setBrush(QColor(255, 140, 0));
  p.drawEllipse(QPointF(14, 15), 3.5, 3.5);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 2; ++i) {
    p.setPen(QPen(QColor(255, 170, 60), 2));
    const double radius = 7.0 + 4.5 * i;
    // Here the arc runs from -50 to 50 degrees, centred on 3 o'clock, so the waves open towards
    // the name; the outer one reaches x 25.5 plus half the pen, short of the text at 36.
    p.drawArc(QRectF(14 - radius, 15 - radius, 2 * radius, 2 * radius), -50 * 16, 100 * 16);
  }
  QFont mark = sans(19, true);
  mark.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(mark);
  p.setPen(Qt::white);
  p.drawText(QRectF(36, 0, 160, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVELAN"));
  return image;
}

QImage drawKeypad(Keypad which) {
  QImage image(82, 100, QImage::Format_RGB32);
  image.fill(formGrey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  const bool usb = which == Keypad::usb;
  const RemoteLook look = usb ? RemoteLook{QColor(48, 52, 60), QColor(96, 102, 114), Qt::white}
                              : RemoteLook{QColor(196, 200, 208), QColor(78, 84, 94), Qt::white};
  // The upper part of the remote, seen close; it runs on past the lower edge.
  QLinearGradient shade(0, 0, 82, 0);
  shade.setColorAt(0.0, look.body.lighter(120));
  shade.setColorAt(0.5, look.body);
  shade.setColorAt(1.0, look.body.darker(125));
  p.setPen(QPen(look.body.darker(160), 1));
  p.setBrush(shade);
  // The rectangle ends at y 122.5 on a picture 100 high, which cuts off the lower round corners.
  // The half-pixel offsets put the 1-pixel edge exactly on whole pixels.
  p.drawRoundedRect(QRectF(5.5, 2.5, 71, 120), 18, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 10, 20));
  p.drawRoundedRect(QRectF(29, 5, 24, 4), 2, 2);

  if (usb) {
    drawRoundKey(p, QPointF(62, 17), 5.5, powerRed);
    drawRoundKey(p, QPointF(20, 17), 4.5, look.key);
    drawRoundKey(p, QPointF(41, 17), 4.5, look.key);
    const QRectF volume(12, 30, 18, 44);
    const QRectF programme(52, 30, 18, 44);
    drawRocker(p, volume, look, QStringLiteral("VOL"));
    drawRocker(p, programme, look, QStringLiteral("P"));
    drawRoundKey(p, QPointF(41, 44), 6, look.key);  // mute
    drawRoundKey(p, QPointF(41, 62), 6, look.key);  // menu
    for (int col = 0; col < 3; ++col) drawRoundKey(p, QPointF(20 + 21 * col, 88), 6, look.key);
    outline(p, volume.adjusted(-3.5, -3.5, 3.5, 3.5));
  } else {
    drawRoundKey(p, QPointF(20, 17), 5.5, powerRed);
    // Programme keys above and below the OK key, volume keys beside it.
    const QPointF centre(41, 50);
    p.setPen(Qt::NoPen);
    p.setBrush(look.key.lighter(130));
    p.drawEllipse(centre, 24, 24);
    const QRectF up(centre.x() - 8, centre.y() - 22, 16, 14);
    const QRectF down(centre.x() - 8, centre.y() + 8, 16, 14);
    for (const QRectF& k : {up, down}) {
      p.setPen(QPen(look.key.darker(150), 1));
      p.setBrush(look.key);
      p.drawRoundedRect(k, 4, 4);
    }
    drawRoundKey(p, centre, 6.5, look.key.darker(120));
    // drawRoundKey has left a dark pen behind, so the text colour must be set after it.
    p.setPen(look.keyText);
    p.setFont(sans(8, true));
    p.drawText(up, Qt::AlignCenter, QStringLiteral("P+"));
    p.drawText(down, Qt::AlignCenter, QStringLiteral("P-"));
    p.drawText(QRectF(centre.x() - 23, centre.y() - 6, 14, 12), Qt::AlignCenter, QStringLiteral("-"));
    p.drawText(QRectF(centre.x() + 9, centre.y() - 6, 14, 12), Qt::AlignCenter, QStringLiteral("+"));
    for (int col = 0; col < 3; ++col) drawRoundKey(p, QPointF(20 + 21 * col, 88), 6, look.key);
    // The frames come last because they reach over the OK key: the upper one has its lower edge at
    // y 45, while the key's circle begins at 43.5.
    outline(p, up.adjusted(-3, -3, 3, 3));
    outline(p, down.adjusted(-3, -3, 3, 3));
  }
  return image;
}

QImage drawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double s = size;
  // A remote leaning to the right, its infrared waves in front of its tip.
  const QPointF centre(s * 0.4, s * 0.6);
  constexpr double lean = 35.0;  // degrees clockwise from upright
  const double length = s * 0.72;
  p.save();
  p.translate(centre);
  p.rotate(lean);
  const QRectF body(-s * 0.15, -length / 2, s * 0.3, length);
  QLinearGradient shade(body.topLeft(), body.topRight());
  shade.setColorAt(0.0, QColor(90, 98, 112));
  shade.setColorAt(1.0, QColor(30, 34, 42));
  p.setPen(QPen(QColor(20, 22, 28), std::max(1.0, s / 40)));
  p.setBrush(shade);
  p.drawRoundedRect(body, s * 0.08, s * 0.08);
  p.setPen(Qt::NoPen);
  p.setBrush(powerRed);
  p.drawEllipse(QPointF(0, -length * 0.33), s * 0.06, s * 0.06);
  // At 24 pixels a key dot has a radius of only 0.84; below that the dots are left out, so the
  // 16-pixel icon shows just the power key.
  if (size >= 24) {
    p.setBrush(QColor(200, 206, 216));
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 2; ++col) {
        p.drawEllipse(QPointF(s * (-0.065 + 0.13 * col), s * (-0.08 + 0.12 * row)), s * 0.035, s * 0.035);
      }
    }
  }
  p.restore();
  const double rad = lean * 3.14159265358979 / 180.0;
  // The tip in image coordinates, worked out by hand because restore has dropped the rotation; y
  // grows downwards, so the cosine is subtracted. It lies at about (0.61 s, 0.31 s), or (155, 78)
  // at size 256.
  const QPointF tip(centre.x() + std::sin(rad) * length / 2, centre.y() - std::cos(rad) * length / 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 140, 0), std::max(1.5, s * 0.06), Qt::SolidLine, Qt::RoundCap));
  const int axis = static_cast<int>(90 - lean);  // the remote's axis, counter-clockwise from 3 o'clock
  for (const double radius : {s * 0.13, s * 0.24}) {
    // With an axis of 55 the arcs run from 15 to 95 degrees. The larger one rises to y 0.065 s,
    // which leaves room for half the pen inside the picture.
    p.drawArc(QRectF(tip.x() - radius, tip.y() - radius, 2 * radius, 2 * radius), (axis - 40) * 16, 80 * 16);
  }
  return image;
}

}  // namespace tavo::artwork
