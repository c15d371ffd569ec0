#pragma once
// The layout of the main window's control bar.
#include <QLayout>
#include <QList>

// The control bar's layout: a widget at the top left (the function list) and
// one at the top right (the logo), and between them the toolbars ("bands") in
// rows, each at its full length. A band that does not fit beside the others
// starts a new row; rows below the two corner widgets use the whole width. The
// bar's widget is kept exactly as high as its rows need.
class TControlBarLayout : public QLayout {
 public:
  explicit TControlBarLayout(QWidget* parent);
  ~TControlBarLayout() override;
  void SetCorners(QWidget* left, QWidget* right);
  // `newRow`: the band starts a row of its own, however wide the bar.
  void AddBand(QWidget* band, bool newRow = false);
  // The height the bar needs at `width`.
  int HeightFor(int width) const;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int Arrange(const QRect& rect, bool apply) const;
  QLayoutItem* left_ = nullptr;
  QLayoutItem* right_ = nullptr;
  QList<QLayoutItem*> bands_;
  QList<QLayoutItem*> rowStarts_;
};
