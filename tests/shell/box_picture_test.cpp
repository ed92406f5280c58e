// The message boxes of the screenshots are pictured as they open: a long text
// is wrapped inside the box, not cut at its edge.
#include "tools/screenshots/screen_walk.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

namespace {

TEST(BoxPicture, EveryLabelShowsItsWholeText) {
  const QString texts[] = {
      QStringLiteral("Type the brand of the appliance first: all brands together have far too many "
                     "code sets to try."),
      QStringLiteral("Geben Sie zuerst die Marke des Geräts ein: alle Marken zusammen haben viel zu "
                     "viele Codes, um sie alle zu probieren.\r\nDann weiter."),
      QStringLiteral("OK."),
  };
  for (const QString& text : texts) {
    const auto box = tavo::walk::laidOutBox(nullptr, tavo::BoxIcon::exclamation, QStringLiteral("T"), text);
    const auto labels = box->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
      if (label->text().isEmpty()) continue;  // the icon
      EXPECT_TRUE(box->rect().contains(label->geometry())) << text.toStdString();
      if (label->wordWrap())
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text.toStdString();
      else
        EXPECT_GE(label->width(), label->sizeHint().width()) << text.toStdString();
    }
  }
}

}  // namespace
