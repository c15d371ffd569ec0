/*
 * Stands in for the desktop services in tests. Every call appends what a user would have seen to a
 * public record vector. Any answer is taken from the front of a scripted queue, with a fixed
 * fallback once that queue is empty. ClearRecords empties the records but leaves the scripts in
 * place.
 */
#include "platform/qt/FakeServices.h"

#include <QDialog>

namespace plat {

void FakeServices::ClearRecords() {
  Messages.clear();
  Exceptions.clear();
  Dialogs.clear();
  FileDialogs.clear();
  ColorDialogs.clear();
  Urls.clear();
  HelpCalls.clear();
}

int FakeServices::MessageBox(const MessageRequest& r) {
  Messages.push_back(r);
  if (!MessageAnswers.empty()) {
    const int answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
  }
  // Buttons 0 counts as OK alone. For example, Yes|No|Cancel with DefaultButton mbNo gives mrNo;
  // Yes|No with no default skips the missing OK and gives mrYes; a set holding only mbHelp ends in
  // mrCancel.
  const int b = r.Buttons ? r.Buttons : mbOK;
  if (b & r.DefaultButton & mbYes) return mrYes;
  if (b & r.DefaultButton & mbNo) return mrNo;
  if (b & r.DefaultButton & mbCancel) return mrCancel;
  if (b & mbOK) return mrOk;
  if (b & mbYes) return mrYes;
  if (b & mbCancel) return mrCancel;
  if (b & mbNo) return mrNo;
  return mrCancel;
}

void FakeServices::ShowException(const std::string& text) { Exceptions.push_back(text); }

int FakeServices::ExecModal(QDialog* dialog) {
  ExecRecord rec;
  // A null dialog is still recorded, with empty names and mrCancel.
  if (!dialog) {
    rec.Result = mrCancel;
    Dialogs.push_back(rec);
    return rec.Result;
  }
  rec.ClassName = dialog->metaObject()->className();
  rec.ObjectName = dialog->objectName().toStdString();
  rec.Title = dialog->windowTitle().toStdString();
  if (ShowDialogs) dialog->show();
  try {
    if (OnExecModal) {
      rec.Result = OnExecModal(dialog);
    } else {
      // reject() sets QDialog::Rejected, which result() then reports, as if the user had closed
      // the dialog.
      dialog->reject();
      rec.Result = dialog->result();
    }
  } catch (...) {
    // A failing script (or a handler of the dialog) must not leave the
    // dialog on screen for the next test.
    if (dialog->isVisible()) dialog->hide();
    throw;
  }
  if (dialog->isVisible()) dialog->hide();
  Dialogs.push_back(rec);
  return rec.Result;
}

bool FakeServices::FileDialog(TFileDialog& d, bool save) {
  PrepareFileDialog(d);
  FileDialogs.push_back({save, d});
  if (FileNames.empty()) return false;
  std::optional<std::string> name = FileNames.front();
  FileNames.pop_front();
  // A nullopt entry is used up and cancels the dialog; the folder is remembered only when a name
  // is accepted.
  if (!name) return false;
  d.FileName = *name;
  RememberFileDialog(d);
  return true;
}

bool FakeServices::ExecuteOpenDialog(QWidget*, TFileDialog& d) { return FileDialog(d, false); }
bool FakeServices::ExecuteSaveDialog(QWidget*, TFileDialog& d) { return FileDialog(d, true); }

bool FakeServices::ExecuteColorDialog(QWidget*, TColor& color, bool solidOnly) {
  ColorDialogs.push_back({color, solidOnly});
  if (Colors.empty()) return false;
  std::optional<TColor> c = Colors.front();
  Colors.pop_front();
  if (!c) return false;
  color = *c;
  return true;
}

bool FakeServices::OpenUrl(const std::string& url) {
  Urls.push_back(url);
  return OpenUrlResult;
}

void FakeServices::Help(HelpCommand cmd, const std::string& helpFile, int context) {
  HelpCalls.push_back({cmd, helpFile, context});
}

}  // namespace plat
