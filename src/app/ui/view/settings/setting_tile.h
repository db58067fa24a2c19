#pragma once

#include <functional>

#include <QFrame>
#include <QString>

class QLabel;
class QMouseEvent;

// One row of a settings group: an icon, a title with an optional subtitle, an optional trailing
// widget; a tap runs `onTap` when there is one.
class SettingTile : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kIconSize = 24;

  SettingTile(const QString& name, QWidget* icon, const QString& title, const QString& subtitle, QWidget* trailing,
              std::function<void()> onTap, QWidget* parent = nullptr);

  // A 24-pixel icon of the icon font in `color`, drawn for `parent`'s pixel ratio.
  static QLabel* icon(char32_t codePoint, const QColor& color, QWidget* parent);

  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  // Draws `label` (one of this tile's) at half its text colour's opacity; null is ignored.
  void dim(QLabel* label);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};
