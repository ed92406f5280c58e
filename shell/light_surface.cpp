/*
 * Builds a fixed light palette by overwriting the roles of Fusion's standard one. The first loop
 * gives the three colour groups the same colours, then the lines after it grey the disabled group,
 * so their order matters.
 */
#include "shell/light_surface.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace tavo {

namespace {

// White on this blue reads at about 7 : 1; the style's own lighter blue at 3.6.
const QColor selection(28, 90, 140);
// On the disabled field's 240 grey this reads at about 4.5 : 1, on the 208 window grey at about
// 3.3.
const QColor disabledText(110, 110, 110);

}  // namespace

QPalette lightSurfacePalette() {
  // Fusion's own light palette for the bevels and shades, then the faces and texts.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  // The factory returns null for a style it can't make; the shades are then derived from a light
  // grey button colour.
  QPalette p = fusion ? fusion->standardPalette() : QPalette(QColor(224, 224, 224));
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, QColor(208, 208, 208));
    p.setColor(group, QPalette::Button, QColor(224, 224, 224));
    p.setColor(group, QPalette::Base, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(group, role, Qt::black);
    p.setColor(group, QPalette::BrightText, Qt::white);
    p.setColor(group, QPalette::Highlight, selection);
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
    p.setColor(group, QPalette::PlaceholderText, QColor(96, 96, 96));
    p.setColor(group, QPalette::Link, QColor(0, 0, 170));
    p.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(group, QPalette::ToolTipText, Qt::black);
  }
  // Must follow the loop above, which sets these three roles to black for the disabled group as
  // well.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
  return p;
}

}  // namespace tavo
