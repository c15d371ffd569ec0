// The main window's view navigation, mouse modes and screen-properties command.
#include <QAction>
#include <QEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "orvanta/engine/FuncsUnit.h"
#include "orvanta/workbench/GeneralFormUnit.h"
#include "orvanta/workbench/ScreenFormUnit.h"
#include "orvanta/workbench/ViewCommands.h"

namespace {

// Pen colour of the rubber band. Under not-xor drawing, the colour seen on screen also depends on
// the pixels beneath it.
constexpr plat::TColor BandColor = 0x008000;

// Watches the picture for the ways a drag can end without its release.
class TCaptureWatch : public QObject {
 public:
  // Keeps the form without owning it. It is installed with Image as its Qt parent, so it is
  // destroyed together with the picture.
  TCaptureWatch(TGeneralForm* form, QObject* parent) : QObject(parent), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Any of these three events ends a rectangle in progress through ImageMouseCaptureLost, which
    // does nothing when no rectangle is in progress.
    switch (e->type()) {
      case QEvent::WindowDeactivate:
      case QEvent::Hide:
      case QEvent::UngrabMouse:
        plat::Guard([this] { form_->ImageMouseCaptureLost(); });
        break;
      default:
        break;
    }
    // The event is never consumed: the base filter's result lets the picture handle it as usual.
    return QObject::eventFilter(watched, e);
  }

 private:
  TGeneralForm* form_;
};

// The band's box with its corners in any order, as the canvas's rectangle
// takes it (right and bottom edges excluded).
plat::TRect BandBox(plat::TPoint a, plat::TPoint b) {
  // Example: a = (30,10) and b = (5,40) give Left 5, Top 10, Right 30, Bottom 40.
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// The pixels of the band's one-pixel outline, in a fixed order.
std::vector<plat::TColor> OutlinePixels(const plat::TCanvas& c, const plat::TRect& r) {
  std::vector<plat::TColor> out;
  // A box with no width or height has no outline, so an empty vector is returned.
  if (r.Right <= r.Left || r.Bottom <= r.Top) return out;
  // Top and bottom rows come first, then the left and right columns. Corners appear twice, which
  // does not matter because the saved outline and the fresh one are built in the same order.
  for (int x = r.Left; x < r.Right; ++x) {
    out.push_back(c.GetPixel(x, r.Top));
    out.push_back(c.GetPixel(x, r.Bottom - 1));
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    out.push_back(c.GetPixel(r.Left, y));
    out.push_back(c.GetPixel(r.Right - 1, y));
  }
  return out;
}

}  // namespace

void TGeneralForm::SetupViewHandlers() {
  // Each menu command is paired with its handler so that one loop can connect them all.
  const std::pair<QAction*, void (TGeneralForm::*)()> items[] = {
      {mnuGraphMPlus, &TGeneralForm::mnuGraphMPlusClick},
      {mnuGraphMMinus, &TGeneralForm::mnuGraphMMinusClick},
      {mnuGraphMDefault, &TGeneralForm::mnuGraphMDefaultClick},
      {mnuGraphMRavn, &TGeneralForm::mnuGraphMRavnClick},
      {mnuGraphXPlus, &TGeneralForm::mnuGraphXPlusClick},
      {mnuGraphYPlus, &TGeneralForm::mnuGraphYPlusClick},
      {mnuGraphXMinus, &TGeneralForm::mnuGraphXMinusClick},
      {mnuGraphYMinus, &TGeneralForm::mnuGraphYMinusClick},
      {mnuGraphLeft, &TGeneralForm::mnuGraphLeftClick},
      {mnuGraphRight, &TGeneralForm::mnuGraphRightClick},
      {mnuGraphUp, &TGeneralForm::mnuGraphUpClick},
      {mnuGraphDown, &TGeneralForm::mnuGraphDownClick},
      {mnuGraphCenter, &TGeneralForm::mnuGraphCenterClick},
      {mnuGraphProperties, &TGeneralForm::mnuGraphPropertiesClick},
  };
  // Plain pairs, not structured bindings: clang before 16 cannot capture those.
  for (const auto& item : items)
    plat::On(item.first, &QAction::triggered, this, [this, handler = item.second] { (this->*handler)(); });

  // The toolbar buttons connect to their own handlers. Most of these forward to the matching menu
  // handler, so both paths run the same code; btnKursor and btnRect switch the mouse mode.
  const std::pair<QToolButton*, void (TGeneralForm::*)()> buttons[] = {
      {btnMPlus, &TGeneralForm::btnMPlusClick},       {btnMMinus, &TGeneralForm::btnMMinusClick},
      {btnMDefault, &TGeneralForm::btnMDefaultClick}, {btnMRovn, &TGeneralForm::btnMRovnClick},
      {btnXPlus, &TGeneralForm::btnXPlusClick},       {btnYPlus, &TGeneralForm::btnYPlusClick},
      {btnXMinus, &TGeneralForm::btnXMinusClick},     {btnYMinus, &TGeneralForm::btnYMinusClick},
      {btnCenter, &TGeneralForm::btnCenterClick},     {btnLeft, &TGeneralForm::btnLeftClick},
      {btnRight, &TGeneralForm::btnRightClick},       {btnUp, &TGeneralForm::btnUpClick},
      {btnDown, &TGeneralForm::btnDownClick},         {btnSettings, &TGeneralForm::btnSettingsClick},
      {btnKursor, &TGeneralForm::btnKursorClick},     {btnRect, &TGeneralForm::btnRectClick},
  };
  for (const auto& item : buttons)
    plat::On(item.first, &QToolButton::clicked, this, [this, handler = item.second] { (this->*handler)(); });

  // Cursor mode is the starting look: an arrow pointer and no rectangle in progress.
  Image->setCursor(Qt::ArrowCursor);
  Image->setMouseTracking(true);  // coordinates follow the pointer without a button held
  // The picture's mouse callbacks go to the three handlers below, which implement both mouse
  // modes.
  Image->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { ImageMouseDown(b, x, y); };
  Image->OnMouseMove = [this](int x, int y) { ImageMouseMove(x, y); };
  Image->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { ImageMouseUp(b, x, y); };
  Image->installEventFilter(new TCaptureWatch(this, Image));
}

// ---- Navigation commands ----

void TGeneralForm::Navigate(TViewCommand command) {
  // Without a screen there is no view to move.
  if (!MainScreen) return;
  // The picture's current size in pixels goes to ApplyViewCommand, and a redraw follows only when
  // it reports that the view changed.
  const long double W = Image->width(), H = Image->height();
  if (ApplyViewCommand(*MainScreen, command, W, H)) DrawScreen();
}

void TGeneralForm::mnuGraphMPlusClick() { Navigate(TViewCommand::ZoomIn); }
void TGeneralForm::mnuGraphMMinusClick() { Navigate(TViewCommand::ZoomOut); }
void TGeneralForm::mnuGraphMDefaultClick() { Navigate(TViewCommand::DefaultScale); }
void TGeneralForm::mnuGraphMRavnClick() { Navigate(TViewCommand::EqualScale); }
void TGeneralForm::mnuGraphXPlusClick() { Navigate(TViewCommand::XZoomIn); }
void TGeneralForm::mnuGraphYPlusClick() { Navigate(TViewCommand::YZoomIn); }
void TGeneralForm::mnuGraphXMinusClick() { Navigate(TViewCommand::XZoomOut); }
void TGeneralForm::mnuGraphYMinusClick() { Navigate(TViewCommand::YZoomOut); }
void TGeneralForm::mnuGraphLeftClick() { Navigate(TViewCommand::Left); }
void TGeneralForm::mnuGraphRightClick() { Navigate(TViewCommand::Right); }
void TGeneralForm::mnuGraphUpClick() { Navigate(TViewCommand::Up); }
void TGeneralForm::mnuGraphDownClick() { Navigate(TViewCommand::Down); }
void TGeneralForm::mnuGraphCenterClick() { Navigate(TViewCommand::Center); }

void TGeneralForm::mnuGraphPropertiesClick() {
  if (!MainScreen || !ScreenForm) return;
  ScreenForm->FillFromView(*MainScreen);
  // ScreenAccepted is cleared before the modal run and tested after it, so only a run that leaves
  // it true applies the dialog's values. Clearing it again afterwards means the next run also
  // starts from false.
  ScreenAccepted = false;
  plat::Services().ExecModal(ScreenForm);
  if (!ScreenAccepted) return;
  ScreenForm->ApplyToView(*MainScreen);
  ScreenAccepted = false;
  DrawScreen();
}

// Each toolbar button forwards to its menu handler, so the menu and the toolbar act alike.
void TGeneralForm::btnMPlusClick() { mnuGraphMPlusClick(); }
void TGeneralForm::btnMMinusClick() { mnuGraphMMinusClick(); }
void TGeneralForm::btnMDefaultClick() { mnuGraphMDefaultClick(); }
void TGeneralForm::btnMRovnClick() { mnuGraphMRavnClick(); }
void TGeneralForm::btnXPlusClick() { mnuGraphXPlusClick(); }
void TGeneralForm::btnYPlusClick() { mnuGraphYPlusClick(); }
void TGeneralForm::btnXMinusClick() { mnuGraphXMinusClick(); }
void TGeneralForm::btnYMinusClick() { mnuGraphYMinusClick(); }
void TGeneralForm::btnCenterClick() { mnuGraphCenterClick(); }
void TGeneralForm::btnLeftClick() { mnuGraphLeftClick(); }
void TGeneralForm::btnRightClick() { mnuGraphRightClick(); }
void TGeneralForm::btnUpClick() { mnuGraphUpClick(); }
void TGeneralForm::btnDownClick() { mnuGraphDownClick(); }
void TGeneralForm::btnSettingsClick() { mnuGraphPropertiesClick(); }

// ---- Mouse modes ----

namespace {

// Draws the rubber band's box in not-xor: drawing it twice restores the
// picture exactly, whatever it shows. The inside takes the canvas's fill
// colour as the last redraw left it.
void DrawBand(plat::TCanvas& c, const plat::TRect& r) {
  // Every pen and brush setting is set on each call, so both draws of one band use identical
  // settings whatever the canvas held before.
  c.Pen.Mode = plat::TPenMode::pmNotXor;
  c.Pen.Color = BandColor;
  c.Pen.Width = 1;
  c.Pen.Style = plat::TPenStyle::psSolid;
  c.Brush.Style = plat::TBrushStyle::bsSolid;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// Removes the band from the picture if it is still there as drawn.
void EraseBand(TGeneralForm& f) {
  // Cleared first, so the band counts as gone even when the check below finds it already
  // overwritten.
  if (!f.RectBandShown) return;
  f.RectBandShown = false;
  plat::TCanvas& c = f.Image->Canvas();
  // The box is rebuilt from RectStart and RectEnd, so these must still hold the values the band
  // was drawn with. ImageMouseMove changes RectEnd only after this erase.
  const plat::TRect r = BandBox(f.RectStart, f.RectEnd);
  if (OutlinePixels(c, r) != f.RectBandOutline) return;  // redrawn since: nothing to erase
  DrawBand(c, r);
  // update() asks the picture to repaint, so the canvas change becomes visible.
  f.Image->update();
}

void ShowBand(TGeneralForm& f) {
  plat::TCanvas& c = f.Image->Canvas();
  const plat::TRect r = BandBox(f.RectStart, f.RectEnd);
  DrawBand(c, r);
  // The outline is saved right after drawing, so EraseBand can later tell whether the band is
  // still on screen unchanged.
  f.RectBandOutline = OutlinePixels(c, r);
  f.RectBandShown = true;
  f.Image->update();
}

// Ends a rectangle without zooming: the band goes, the state is idle.
void EndRectangle(TGeneralForm& f) {
  EraseBand(f);
  // RectClicks 0 is the idle state that the press, move and release handlers test for.
  f.RectClicks = 0;
  f.RectStart = {0, 0};
}

}  // namespace

void TGeneralForm::btnKursorClick() {
  // Switching mode drops any rectangle in progress, so no band is left on the picture.
  EndRectangle(*this);
  Image->setCursor(Qt::ArrowCursor);
}

void TGeneralForm::btnRectClick() {
  EndRectangle(*this);
  Image->setCursor(Qt::CrossCursor);
}

void TGeneralForm::ImageMouseCaptureLost() {
  if (RectClicks != 0) EndRectangle(*this);
}

void TGeneralForm::ImageMouseDown(Qt::MouseButton Button, int X, int Y) {
  // Only a left press in rectangle mode starts a band; all other presses are ignored here.
  if (Button != Qt::LeftButton || !btnRect->isChecked()) return;
  // A rectangle whose release never came is dropped; this press starts anew.
  if (RectClicks != 0) EndRectangle(*this);
  RectClicks = 1;
  RectStart = {X, Y};
  // End equals start, so the band has no size until the pointer moves. Nothing is drawn yet, and
  // RectBandShown stays false.
  RectEnd = {X, Y};
}

void TGeneralForm::ImageMouseMove(int X, int Y) {
  if (!MainScreen) return;
  // The erase must see the old end point, so RectEnd changes only between the erase and the show.
  if (btnRect->isChecked() && RectClicks == 1) {
    EraseBand(*this);
    RectEnd = {X, Y};
    ShowBand(*this);
  }
  const objScreen& s = *MainScreen;
  // Pixel to view coordinates: x grows to the right from StartX by Xm per pixel, and y falls
  // downward from StartY by Ym per pixel. Example: StartX -2, Xm 0.01 and X 150 give x = -0.5.
  const long double x = s.StartX + X * s.Xm;
  const long double y = s.StartY - Y * s.Ym;
  StatusBar->SetPanelText(panelX, "x " + DecimalText(x, 4));
  StatusBar->SetPanelText(panelY, "y " + DecimalText(y, 4));
}

void TGeneralForm::ImageMouseUp(Qt::MouseButton Button, int X, int Y) {
  if (!MainScreen) return;
  objScreen& s = *MainScreen;
  // In cursor mode a right-button release moves the view so that the clicked pixel becomes the
  // origin. With StartX = -X*Xm, the formula in ImageMouseMove gives x = 0 at that X, and likewise
  // y = 0 at that Y.
  if (btnKursor->isChecked() && Button == Qt::RightButton) {
    s.StartX = -X * s.Xm;
    s.StartY = Y * s.Ym;
    DrawScreen();
    // The redraw has replaced the picture, so there is no band left on it to erase.
    RectBandShown = false;
    return;
  }
  // From here on, only a rectangle in progress in rectangle mode is handled.
  if (!btnRect->isChecked() || RectClicks != 1) return;
  if (Button == Qt::LeftButton) {
    const long double W = Image->width(), H = Image->height();
    // A band with no width or no height is dropped without zooming, as is a picture with no size,
    // which the scale division below could not use.
    if (X == RectStart.X || Y == RectStart.Y || W <= 0 || H <= 0) {
      EndRectangle(*this);
      return;
    }
    // Both corners are turned into view coordinates with the same formula the status bar uses.
    long double x2 = s.StartX + X * s.Xm;
    long double y2 = s.StartY - Y * s.Ym;
    long double sx = s.StartX + RectStart.X * s.Xm;
    long double sy = s.StartY - RectStart.Y * s.Ym;
    // After the swaps, sx is the smaller x and sy the larger y, which is the view's top-left
    // corner, whichever way the band was dragged.
    if (x2 - sx < 0) std::swap(sx, x2);
    if (y2 - sy > 0) std::swap(sy, y2);
    s.StartX = sx;
    s.StartY = sy;
    // The selected width then fills the picture. Example: W 400, Xm 0.01, StartX -2, press at X
    // 100 and release at X 300 give sx -1 and x2 1, so the new StartX is -1 and Xm is 2/400 =
    // 0.005. Both scales are kept within MinScale..MaxScale.
    s.Xm = std::clamp(std::fabs(sx - x2) / W, MinScale, MaxScale);
    s.Ym = std::clamp(std::fabs(sy - y2) / H, MinScale, MaxScale);
  } else if (Button != Qt::RightButton) {
    return;
  }
  // Zoomed in or, with the right button, dropped: the redraw removes the band.
  RectClicks = 0;
  RectStart = {0, 0};
  // The redraw shows the new view, or the old one without the band.
  DrawScreen();
  RectBandShown = false;
}
