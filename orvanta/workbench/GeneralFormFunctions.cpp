// The main window's function list, function toolbar and the add-function road.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <initializer_list>
#include <memory>

#include "orvanta/engine/FuncsUnit.h"
#include "orvanta/workbench/GeneralFormUnit.h"
#include "orvanta/workbench/NewFuncSetFile.h"
#include "orvanta/workbench/NewFunctionFormUnit.h"
#include "platform/qt/Text.h"

namespace {

// Shared by lbxFunctionsClick and tbOk1Click, so a restored fallback reads the same as the text
// first shown.
QString Text5(long double v) { return QString::fromStdString(DecimalText(v, 5)); }

// A whole-number function field: always 1..9, since the drawing divides by
// the samples value and sizes its pens by the other two.
std::uint16_t WholeValue(std::int64_t v) { return static_cast<std::uint16_t>(ClampNewFuncInt(v)); }
// A whole-number box of the dialog as a function field.
std::uint16_t WholeField(const QLineEdit* box) {
  // The box text is turned into Cp1251 bytes for StrToInteger, and WholeValue then clamps the
  // number.
  return WholeValue(StrToInteger(plat::ToCp1251(box->text())));
}

// Changes the selected function and redraws; without a selection nothing
// happens.
template <class Change>
void ChangeSelected(TGeneralForm& form, Change change) {
  // SelectedFunction gives -1 for no row or an empty slot, so the dereference below only ever
  // meets a filled slot.
  const int32_t i = form.SelectedFunction();
  if (i < 0) return;
  change(*MainScreen->Funcs[i]);
  form.DrawScreen();
}

}  // namespace

// The menu items and the toolbar buttons for add, delete and delete-all reach the same handlers.
void TGeneralForm::SetupFunctionHandlers() {
  plat::On(mnuFunctionAdd, &QAction::triggered, this, [this] { mnuFunctionAddClick(); });
  plat::On(mnuFunctionDelete, &QAction::triggered, this, [this] { mnuFunctionDeleteClick(); });
  plat::On(mnuFunctionDeleteAll, &QAction::triggered, this, [this] { mnuFunctionDeleteAllClick(); });
  plat::On(tbAddFunc, &QToolButton::clicked, this, [this] { tbAddFuncClick(); });
  plat::On(tbDelFunc, &QToolButton::clicked, this, [this] { tbDelFuncClick(); });
  plat::On(tbDeleteAll, &QToolButton::clicked, this, [this] { tbDeleteAllClick(); });

  // The user's selection changes (mouse or keyboard) and clicks on a line;
  // the program's own changes of the selection run under a signal blocker.
  plat::On(lbxFunctions, &QListWidget::currentRowChanged, this, [this] { lbxFunctionsClick(); });
  // itemClicked also reports a click on the row that is already current, which currentRowChanged
  // does not.
  plat::On(lbxFunctions, &QListWidget::itemClicked, this, [this] { lbxFunctionsClick(); });
  // The toolbar acts on the current line, so it always stays highlighted: a
  // click below the lines or a control-click would otherwise clear it.
  plat::On(lbxFunctions, &QListWidget::itemSelectionChanged, this, [this] {
    QListWidgetItem* current = lbxFunctions->currentItem();
    if (current != nullptr && lbxFunctions->selectedItems().isEmpty()) current->setSelected(true);
  });

  // The up-down controls and the colour box take callbacks rather than Qt signals; the bool
  // argument is ignored.
  udDiametr->OnClick = [this](bool) { udDiametrClick(); };
  udWidth->OnClick = [this](bool) { udWidthClick(); };
  udKolvo->OnClick = [this](bool) { udKolvoClick(); };
  stColor->OnClick = [this] { stColorClick(); };

  // clicked, not toggled: setting the down state from the program is no click.
  plat::On(tbZeloe, &QToolButton::clicked, this, [this] { tbZeloeClick(); });
  plat::On(tbPolog, &QToolButton::clicked, this, [this] { tbPologClick(); });
  plat::On(tbLines, &QToolButton::clicked, this, [this] { tbLinesClick(); });
  plat::On(tbRazryv, &QToolButton::clicked, this, [this] { tbRazryvClick(); });
  plat::On(tbLeftOgr, &QToolButton::clicked, this, [this] { tbLeftOgrClick(); });
  plat::On(tbRightOgr, &QToolButton::clicked, this, [this] { tbRightOgrClick(); });
  // tbOk applies the expression; tbOk1 applies both bounds and the gap.
  plat::On(tbOk, &QToolButton::clicked, this, [this] { tbOkClick(); });
  plat::On(tbOk1, &QToolButton::clicked, this, [this] { tbOk1Click(); });

  // Enter: the apply handlers run even while their buttons are disabled.
  auto enter = [this](void (TGeneralForm::*h)(char&)) {
    return [this, h] {
      // 13 is the carriage return each KeyPress handler tests for, so Enter reaches tbOkClick or
      // tbOk1Click.
      char key = 13;
      (this->*h)(key);
    };
  };
  plat::On(txtFunction, &QLineEdit::returnPressed, this, enter(&TGeneralForm::txtFunctionKeyPress));
  plat::On(txtXMin, &QLineEdit::returnPressed, this, enter(&TGeneralForm::txtXMinKeyPress));
  plat::On(txtXMax, &QLineEdit::returnPressed, this, enter(&TGeneralForm::txtXMaxKeyPress));
  plat::On(txtRazryv, &QLineEdit::returnPressed, this, enter(&TGeneralForm::txtRazryvKeyPress));

  // Change events: every change of the text, typed or set by the program.
  plat::On(txtFunction, &QLineEdit::textChanged, this, [this] { txtFunctionChange(); });
  // Each bound edit enables tbOk1, including the setText calls made by lbxFunctionsClick.
  plat::On(txtXMin, &QLineEdit::textChanged, this, [this] { txtXMinChange(); });
  plat::On(txtXMax, &QLineEdit::textChanged, this, [this] { txtXMaxChange(); });
}

int32_t TGeneralForm::SelectedFunction() const {
  if (MainScreen == nullptr) return -1;
  const int row = lbxFunctions->currentRow();
  // A row counts only below FuncCount and MaxFuncCount and on a filled slot: with FuncCount 3, row
  // 3 gives -1.
  if (row < 0 || row >= MainScreen->FuncCount || row >= MaxFuncCount || !MainScreen->Funcs[row])
    return -1;
  return row;
}

// ---------------------------------------------------------------- adding

void TGeneralForm::tbAddFuncClick() { mnuFunctionAddClick(); }

void TGeneralForm::mnuFunctionAddClick() {
  if (MainScreen == nullptr || NewFunctionForm == nullptr) return;
  if (MainScreen->FuncCount >= MaxFuncCount) {
    plat::MessageBox("Предельное количество функций: 16", plat::MsgKind::Information);
    return;
  }
  NewFunctionForm->pgPage->setCurrentIndex(0);
  // The dialog is modal, so FunctionAdded is read only after it closes. When it is false, nothing
  // changes.
  plat::Services().ExecModal(NewFunctionForm);
  if (!FunctionAdded) return;

  // The new function takes the first slot past the list, so its slot index equals its row.
  const int32_t i = MainScreen->FuncCount;
  // The list line is the dialog's combo text, while CreateFunction stores d.ExpressionText().
  const QString line = NewFunctionForm->txtExpression->currentText();
  // The slot, the list line and the count change together: a fault before
  // the count moves takes the slot back out, so list and slots stay in step.
  CreateFunction(i);
  try {
    const QSignalBlocker block(lbxFunctions);
    lbxFunctions->addItem(line);
  } catch (...) {
    MainScreen->Funcs[i].reset();
    // A row is removed only if addItem got as far as inserting it.
    if (lbxFunctions->count() > i) {
      const QSignalBlocker block(lbxFunctions);
      delete lbxFunctions->takeItem(i);
    }
    throw;
  }
  // FuncCount moves only once the slot and the row both exist.
  MainScreen->FuncCount = i + 1;
  {
    const QSignalBlocker block(lbxFunctions);
    // The row is set under the blocker, so lbxFunctionsClick runs once below and not also from the
    // signal.
    lbxFunctions->setCurrentRow(i);
  }
  // Only the new function is drawn, not the whole screen.
  DrawFunction(i);
  StatusBar->SetPanelText(panelFuncCount, FuncCountText(MainScreen->FuncCount));
  EnableFunctionControls(true);
  lbxFunctionsClick();
}

// Builds the object from the dialog fields and parses it, then moves it into slot i. The
// assignment releases whatever the slot held.
void TGeneralForm::CreateFunction(int32_t i) {
  const TNewFunctionForm& d = *NewFunctionForm;
  auto f = std::make_unique<objFunc>();
  f->Expression = d.ExpressionText();
  f->IfMinX = d.cbxMinX->isChecked();
  f->IfMaxX = d.cbxMaxX->isChecked();
  f->IfRazryv = d.cbxIfRazryv->isChecked();
  f->IfLines = d.cbxIfLines->isChecked();
  f->XPolog = d.cbxXPolog->isChecked();
  f->XCeloe = d.cbxXCeloe->isChecked();
  f->Razryv = StrToExt(plat::ToCp1251(d.txtRazryv->text()));
  f->MinX = StrToExt(plat::ToCp1251(d.txtMinX->text()));
  f->MaxX = StrToExt(plat::ToCp1251(d.txtMaxX->text()));
  // The three whole-number boxes are clamped to 1..9 through WholeField.
  f->LineWidth = WholeField(d.txtWidth);
  f->Diametr = WholeField(d.txtDiametr);
  f->Kolvo = WholeField(d.txtKolvo);
  f->GraphColor = d.stColor->Color();
  // Reset comes before Parse, the same order tbOkClick and FunctionOfEntry use. A failed parse
  // leaves its error in the object.
  f->Reset();
  f->Parse(f->Expression);
  MainScreen->Funcs[i] = std::move(f);
}

// ---------------------------------------------------------------- the list

void TGeneralForm::lbxFunctionsClick() {
  if (MainScreen == nullptr || MainScreen->FuncCount == 0) return;
  const int32_t i = SelectedFunction();
  if (i < 0) return;
  const objFunc& f = *MainScreen->Funcs[i];
  // The box shows the list line, not f.Expression. The cursor goes to the start so a long formula
  // shows from its beginning.
  txtFunction->setText(lbxFunctions->item(i)->text());
  txtFunction->setCursorPosition(0);
  udDiametr->SetPosition(f.Diametr);
  udWidth->SetPosition(f.LineWidth);
  udKolvo->SetPosition(f.Kolvo);
  // The boxes read Position() back after it is set, so each shows the value its up-down actually
  // holds.
  txtDiametr->setText(QString::number(udDiametr->Position()));
  txtWidth->setText(QString::number(udWidth->Position()));
  txtKolvo->setText(QString::number(udKolvo->Position()));
  stColor->SetColor(f.GraphColor);
  tbZeloe->setChecked(f.XCeloe);
  tbPolog->setChecked(f.XPolog);
  tbLines->setChecked(f.IfLines);
  tbRazryv->setChecked(f.IfRazryv);
  // The gap and bound boxes are enabled from the buttons just set.
  txtRazryv->setEnabled(tbRazryv->isChecked());
  txtRazryv->setText(Text5(f.Razryv));
  tbLeftOgr->setChecked(f.IfMinX);
  tbRightOgr->setChecked(f.IfMaxX);
  txtXMin->setEnabled(tbLeftOgr->isChecked());
  txtXMax->setEnabled(tbRightOgr->isChecked());
  txtXMin->setText(Text5(f.MinX));
  txtXMax->setText(Text5(f.MaxX));
  // Disabled last: each setText above fires textChanged, which enables tbOk or tbOk1 again.
  tbOk->setEnabled(false);
  tbOk1->setEnabled(false);
}

// ---------------------------------------------------------------- property controls

void TGeneralForm::udDiametrClick() {
  // The position is clamped again before it is stored, so the field stays within 1..9 whatever the
  // control allows.
  ChangeSelected(*this, [this](objFunc& f) { f.Diametr = WholeValue(udDiametr->Position()); });
}

void TGeneralForm::udWidthClick() {
  ChangeSelected(*this, [this](objFunc& f) { f.LineWidth = WholeValue(udWidth->Position()); });
}

void TGeneralForm::udKolvoClick() {
  ChangeSelected(*this, [this](objFunc& f) { f.Kolvo = WholeValue(udKolvo->Position()); });
}

void TGeneralForm::stColorClick() {
  const int32_t i = SelectedFunction();
  if (i < 0) return;
  // SelectedFunction is used here instead of ChangeSelected, so a cancelled colour dialog leaves
  // the function and the screen untouched.
  if (!ColorDialog.Execute(this)) return;
  MainScreen->Funcs[i]->GraphColor = ColorDialog.Color;
  stColor->SetColor(ColorDialog.Color);
  DrawScreen();
}

void TGeneralForm::tbZeloeClick() {
  // The button's checked state after the click is the new value.
  ChangeSelected(*this, [this](objFunc& f) { f.XCeloe = tbZeloe->isChecked(); });
}

void TGeneralForm::tbPologClick() {
  ChangeSelected(*this, [this](objFunc& f) { f.XPolog = tbPolog->isChecked(); });
}

void TGeneralForm::tbLinesClick() {
  ChangeSelected(*this, [this](objFunc& f) { f.IfLines = tbLines->isChecked(); });
}

void TGeneralForm::tbRazryvClick() {
  ChangeSelected(*this, [this](objFunc& f) {
    f.IfRazryv = tbRazryv->isChecked();
    // The edit box follows the flag. Being inside the change, this step is skipped when nothing is
    // selected.
    txtRazryv->setEnabled(tbRazryv->isChecked());
  });
}

void TGeneralForm::tbLeftOgrClick() {
  ChangeSelected(*this, [this](objFunc& f) {
    f.IfMinX = tbLeftOgr->isChecked();
    txtXMin->setEnabled(tbLeftOgr->isChecked());
  });
}

void TGeneralForm::tbRightOgrClick() {
  ChangeSelected(*this, [this](objFunc& f) {
    f.IfMaxX = tbRightOgr->isChecked();
    txtXMax->setEnabled(tbRightOgr->isChecked());
  });
}

// ---------------------------------------------------------------- applying

void TGeneralForm::tbOkClick() {
  // Disabled first, so after a refused text or with no selection the button stays off until the
  // next edit.
  tbOk->setEnabled(false);
  const int32_t i = SelectedFunction();
  if (i < 0) return;
  objFunc& f = *MainScreen->Funcs[i];
  // The old text is kept so that a refused text can be put back.
  const std::string old = f.Expression;
  f.Expression = plat::ToCp1251(txtFunction->text());
  f.Reset();
  f.Parse(f.Expression);
  // A non-zero ErrorCode refuses the new text. The old one is parsed again, the box gets the old
  // text and focus, and the list and screen stay as they were.
  if (f.ErrorCode != 0) {
    f.Expression = old;
    f.Reset();
    f.Parse(f.Expression);
    txtFunction->setText(plat::FromCp1251(old));
    txtFunction->setCursorPosition(0);
    txtFunction->setFocus(Qt::OtherFocusReason);
    return;
  }
  {
    const QSignalBlocker block(lbxFunctions);
    // The list line takes the box text only after a successful parse.
    lbxFunctions->item(i)->setText(txtFunction->text());
  }
  DrawScreen();
}

void TGeneralForm::tbOk1Click() {
  tbOk1->setEnabled(false);
  const int32_t i = SelectedFunction();
  if (i < 0) return;
  objFunc& f = *MainScreen->Funcs[i];
  // The fallbacks are texts of the current values, taken before any box is touched.
  const QString fallbackMax = Text5(f.MaxX);
  const QString fallbackMin = Text5(f.MinX);
  const QString fallbackRazryv = Text5(f.Razryv);
  long double v = 0;
  // A box that does not parse is reset to its fallback, so the StrToExt calls below only read
  // parseable text.
  if (!TryStrToExt(plat::ToCp1251(txtXMax->text()), &v)) txtXMax->setText(fallbackMax);
  if (!TryStrToExt(plat::ToCp1251(txtXMin->text()), &v)) txtXMin->setText(fallbackMin);
  // The gap must also be above 0: entering 0 or -1 restores the previous gap.
  if (!TryStrToExt(plat::ToCp1251(txtRazryv->text()), &v) || !(v > 0)) txtRazryv->setText(fallbackRazryv);
  // Each box is converted again here; the checks above only decided whether to restore it.
  f.MaxX = StrToExt(plat::ToCp1251(txtXMax->text()));
  f.MinX = StrToExt(plat::ToCp1251(txtXMin->text()));
  f.Razryv = StrToExt(plat::ToCp1251(txtRazryv->text()));
  // The expression and its list line are left alone: an edited but
  // unapplied text in txtFunction is not the function's expression.
  DrawScreen();
}

void TGeneralForm::txtFunctionKeyPress(char& Key) {
  if (Key == 13) tbOkClick();
}

void TGeneralForm::txtXMinKeyPress(char& Key) {
  if (Key == 13) tbOk1Click();
}

void TGeneralForm::txtXMaxKeyPress(char& Key) {
  if (Key == 13) tbOk1Click();
}

void TGeneralForm::txtRazryvKeyPress(char& Key) {
  if (Key == 13) tbOk1Click();
}

// Any text change makes the matching apply button available.
void TGeneralForm::txtFunctionChange() { tbOk->setEnabled(true); }
void TGeneralForm::txtXMinChange() { tbOk1->setEnabled(true); }
void TGeneralForm::txtXMaxChange() { tbOk1->setEnabled(true); }

// ---------------------------------------------------------------- deleting

void TGeneralForm::tbDelFuncClick() { mnuFunctionDeleteClick(); }
void TGeneralForm::tbDeleteAllClick() { mnuFunctionDeleteAllClick(); }

void TGeneralForm::mnuFunctionDeleteClick() {
  const int32_t i = SelectedFunction();
  if (i < 0) return;
  const int32_t n = MainScreen->FuncCount;
  // When the last function goes, the controls are cleared and disabled first.
  if (n == 1) EnableFunctionControls(false);
  MainScreen->Funcs[i].reset();
  // The later slots shift down one. With n = 4 and i = 1, slots 2 and 3 move to 1 and 2, and the
  // move leaves slot 3 empty.
  for (int32_t k = i; k + 1 < n; ++k) MainScreen->Funcs[k] = std::move(MainScreen->Funcs[k + 1]);
  {
    const QSignalBlocker block(lbxFunctions);
    delete lbxFunctions->takeItem(i);
    // FuncCount drops inside the blocker, before lbxFunctionsClick reads it.
    MainScreen->FuncCount = n - 1;
    // The selection goes back to the first row, not to the row after the deleted one.
    if (lbxFunctions->count() > 0) lbxFunctions->setCurrentRow(0);
  }
  lbxFunctionsClick();
  DrawScreen();
}

void TGeneralForm::mnuFunctionDeleteAllClick() {
  if (MainScreen == nullptr) return;
  EnableFunctionControls(false);
  MainScreen->ClearFuncs();
  {
    const QSignalBlocker block(lbxFunctions);
    lbxFunctions->clear();
  }
  DrawScreen();
}

void TGeneralForm::EnableFunctionControls(bool On) {
  if (!On) {
    // On disabling, the texts are emptied and the colour box is set to 0x808080, so no values of a
    // removed function stay shown.
    stColor->SetColor(0x808080);
    txtFunction->setText("");
    txtXMin->setText("");
    txtXMax->setText("");
    txtRazryv->setText("");
    txtDiametr->setText("");
    txtKolvo->setText("");
    txtWidth->setText("");
  }
  // The save and delete commands follow the same switch as the function controls.
  for (QAction* a : {mnuFileSaveAs, mnuFunctionDelete, mnuFunctionDeleteAll}) a->setEnabled(On);
  for (QWidget* w : std::initializer_list<QWidget*>{
           tbSaveFile, tbDelFunc, tbDeleteAll, txtXMin, txtXMax, tbOk1, txtFunction, tbOk, txtDiametr,
           txtWidth, txtKolvo, udDiametr, udWidth, udKolvo, stColor, tbZeloe, tbPolog, tbLines,
           tbRazryv, tbLeftOgr, tbRightOgr, txtRazryv})
    w->setEnabled(On);
}
