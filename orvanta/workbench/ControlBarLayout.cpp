/*
 * A QLayout for a control bar: two optional corner widgets sit at the top-left and top-right, and
 * bands flow left to right in rows. A row wraps when the next band would not fit or the band was
 * marked by AddBand to start a new row. Items are indexed corners first, then bands, for itemAt,
 * takeAt and count. Arrange does both jobs: it measures the height for a width, and when asked to
 * apply, it places every item. setGeometry then fixes the parent bar's height to that result. The
 * layout owns its items and deletes them in the destructor.
 */
#include "orvanta/workbench/ControlBarLayout.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr int kBarMargin = 1;   // around the bar's contents
constexpr int kBandGap = 2;     // between bands in a row, and beside the corners
constexpr int kRowGap = 1;      // between rows
// Floor for the bar's height, used by sizeHint, minimumSize and Arrange.
constexpr int kMinBarHeight = 55;
}  // namespace

TControlBarLayout::TControlBarLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
}

TControlBarLayout::~TControlBarLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TControlBarLayout::SetCorners(QWidget* left, QWidget* right) {
  addChildWidget(left);
  addChildWidget(right);
  left_ = new QWidgetItem(left);
  right_ = new QWidgetItem(right);
  invalidate();
}

void TControlBarLayout::AddBand(QWidget* band, bool newRow) {
  addWidget(band);
  // addWidget ends in addItem, so bands_.back() is this band's item. The first band is never
  // marked, since it starts a row anyway.
  if (newRow && !bands_.isEmpty()) rowStarts_.append(bands_.back());
}

void TControlBarLayout::addItem(QLayoutItem* item) { bands_.append(item); }

// With both corners, index 2 is the first band; with only the right corner, index 1 is.
QLayoutItem* TControlBarLayout::itemAt(int index) const {
  if (index == 0 && left_) return left_;
  if (left_) --index;
  if (index == 0 && right_) return right_;
  if (right_) --index;
  return index >= 0 && index < bands_.size() ? bands_.at(index) : nullptr;
}

QLayoutItem* TControlBarLayout::takeAt(int index) {
  QLayoutItem* item = nullptr;
  if (index == 0 && left_) {
    std::swap(item, left_);
    return item;
  }
  if (left_) --index;
  if (index == 0 && right_) {
    std::swap(item, right_);
    return item;
  }
  if (right_) --index;
  if (index < 0 || index >= bands_.size()) return nullptr;
  item = bands_.takeAt(index);
  // Dropping the row-start mark keeps a deleted item from being compared later.
  rowStarts_.removeAll(item);
  return item;
}

int TControlBarLayout::count() const { return (left_ ? 1 : 0) + (right_ ? 1 : 0) + static_cast<int>(bands_.size()); }

QSize TControlBarLayout::sizeHint() const {
  int w = 2 * kBarMargin;
  if (left_) w += left_->sizeHint().width() + kBandGap;
  if (right_) w += right_->sizeHint().width() + kBandGap;
  // Width for a single row holding everything; the height stays at the floor.
  for (QLayoutItem* b : bands_) w += b->sizeHint().width() + kBandGap;
  return {w, kMinBarHeight};
}

QSize TControlBarLayout::minimumSize() const { return {0, kMinBarHeight}; }

// A dry run: nothing is moved, and only the resulting height is used.
int TControlBarLayout::HeightFor(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

void TControlBarLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int needed = Arrange(rect, true);
  // The rows decide the bar's height; the layout around it follows.
  if (QWidget* bar = parentWidget(); bar && bar->minimumHeight() != needed) bar->setFixedHeight(needed);
}

int TControlBarLayout::Arrange(const QRect& rect, bool apply) const {
  const int top = rect.y() + kBarMargin;
  const int fullLeft = rect.x() + kBarMargin;
  const int fullRight = rect.x() + rect.width() - kBarMargin;  // exclusive
  const QSize leftSize = left_ ? left_->sizeHint() : QSize();
  const QSize rightSize = right_ ? right_->sizeHint() : QSize();
  if (apply && left_) left_->setGeometry(QRect(QPoint(fullLeft, top), leftSize));
  if (apply && right_) right_->setGeometry(QRect(QPoint(fullRight - rightSize.width(), top), rightSize));
  // Rows that start above this line sit between the two corner widgets.
  const int cornersBottom = top + std::max(leftSize.height(), rightSize.height());
  const int narrowLeft = fullLeft + (left_ ? leftSize.width() + kBandGap : 0);
  const int narrowRight = fullRight - (right_ ? rightSize.width() + kBandGap : 0);
  auto rowLeft = [&](int y) { return y < cornersBottom ? narrowLeft : fullLeft; };
  auto rowRight = [&](int y) { return y < cornersBottom ? narrowRight : fullRight; };

  int y = top, x = rowLeft(top), rowHeight = 0;
  for (QLayoutItem* band : bands_) {
    const QSize size = band->sizeHint();
    // A wrap happens only when the row already holds a band, so a band wider than any row is still
    // placed alone instead of wrapping forever.
    if (x > rowLeft(y) && (x + size.width() > rowRight(y) || rowStarts_.contains(band))) {  // the row is full
      y += rowHeight + kRowGap;
      x = rowLeft(y);
      rowHeight = 0;
    }
    // Example: on a bar 300 wide with 40-wide corners, the rows beside the corners span 43 to 257,
    // which is 214 pixels. A 250-wide band therefore drops below the corners, where it gets 1 to
    // 299.
    if (x == rowLeft(y) && x + size.width() > rowRight(y) && y < cornersBottom) {
      // Too long to fit beside the corners at all: below them.
      y = std::max(y, cornersBottom + kRowGap);
      x = rowLeft(y);
    }
    // The band is clipped to the row's remaining width, and the width never goes below zero.
    const int w = std::max(0, std::min(size.width(), rowRight(y) - x));
    if (apply) band->setGeometry(QRect(x, y, w, size.height()));
    x += w + kBandGap;
    rowHeight = std::max(rowHeight, size.height());
  }
  // The height covers the corners even when there are no bands, and it is measured from rect.y().
  const int bottom = std::max(y + rowHeight, cornersBottom) + kBarMargin;
  return std::max(kMinBarHeight, bottom - rect.y());
}
