// The guard, the recording services and the Qt services' translations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "../common/ModalUser.h"
#include "platform/qt/FakeServices.h"
#include "platform/qt/QtServices.h"

using namespace plat;

namespace {

// Counts its own show events and carries one line edit, so a test can tell whether ExecModal
// really showed the dialog and whether text typed by a scripted step is still there afterwards;
// the edit is parented to the dialog and goes with it.
class ProbeDialog : public QDialog {
 public:
  // Raised once per show event, so after one unscripted and one scripted ExecModal the test
  // expects 2.
  int shows = 0;
  QLineEdit* edit = new QLineEdit(this);

 protected:
  void showEvent(QShowEvent* e) override {
    ++shows;
    QDialog::showEvent(e);
  }
};

}  // namespace

// Guard runs the callable at once and lets nothing escape: an exception's text goes to the
// installed services' exception record, not to the message boxes, which stay empty throughout.
TEST(Guard, TurnsAnEscapingFaultIntoOneDefaultErrorBox) {
  FakeServices fake;
  ScopedServices use(fake);
  bool ran = false;
  Guard([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(fake.Exceptions.empty());

  // A std::exception is recorded by its what() text, unchanged.
  Guard([] { throw std::runtime_error("Деление на ноль"); });
  ASSERT_EQ(fake.Exceptions.size(), 1u);
  EXPECT_EQ(fake.Exceptions[0], "Деление на ноль");

  // A thrown int has no text of its own; the test only asks for some non-empty text in its record,
  // not a particular wording.
  Guard([] { throw 42; });
  ASSERT_EQ(fake.Exceptions.size(), 2u);
  EXPECT_FALSE(fake.Exceptions[1].empty());
  EXPECT_TRUE(fake.Messages.empty());
}

// On connects a handler through the guard; the two handlers show that it takes both a lambda with
// no arguments and one taking the signal's bool argument.
TEST(Guard, SignalHandlersConnectedWithOnRunBehindTheGuard) {
  FakeServices fake;
  ScopedServices use(fake);
  QPushButton button;
  QObject context;
  int plain = 0;
  bool checkedArg = true;
  // This handler throws after counting. The guard around it catches the fault, so the second
  // handler still runs and the fault is recorded once.
  On(&button, &QPushButton::clicked, &context, [&] {
    ++plain;
    throw std::runtime_error("сбой");
  });
  // clicked(bool) passes the checked state, false for a button that is not checkable; checkedArg
  // starts true so the test can see it was overwritten.
  On(&button, &QPushButton::clicked, &context, [&](bool checked) { checkedArg = checked; });
  button.click();  // would terminate the program if the fault crossed the signal
  EXPECT_EQ(plain, 1);
  EXPECT_FALSE(checkedArg);
  EXPECT_EQ(fake.Exceptions, std::vector<std::string>{"сбой"});
}

// Each ScopedServices installs its object for its own scope and puts back whatever was installed
// before, so nesting works like a stack; outside every scope nothing is installed.
TEST(FakeServices, InstallerRestoresThePreviousServices) {
  EXPECT_EQ(InstalledServices(), nullptr);
  FakeServices outer, inner;
  {
    ScopedServices a(outer);
    {
      ScopedServices b(inner);
      EXPECT_EQ(&Services(), &inner);
    }
    EXPECT_EQ(&Services(), &outer);
  }
  EXPECT_EQ(InstalledServices(), nullptr);
}

// ShowMessage records an Information box with only OK, no help context and an empty caption.
TEST(FakeServices, RecordsMessageBoxesAndAnswersFromTheScript) {
  FakeServices fake;
  ScopedServices use(fake);
  ShowMessage("Предельное количество функций: 16");
  ASSERT_EQ(fake.Messages.size(), 1u);
  EXPECT_EQ(fake.Messages[0].Kind, MsgKind::Information);
  EXPECT_EQ(fake.Messages[0].Text, "Предельное количество функций: 16");
  EXPECT_EQ(fake.Messages[0].Buttons, mbOK);
  EXPECT_EQ(fake.Messages[0].HelpContext, 0);
  EXPECT_TRUE(fake.Messages[0].Caption.empty());

  // Unscripted boxes answer with their default button.
  EXPECT_EQ(MessageBox("?", MsgKind::Confirmation, mbYes | mbNo | mbCancel), mrYes);
  // This is the third box recorded, index 2; its caption and help context are kept as given.
  EXPECT_EQ(MessageBox("!", MsgKind::Error, mbOK | mbHelp, "Ошибка", 105), mrOk);
  EXPECT_EQ(fake.Messages[2].HelpContext, 105);
  EXPECT_EQ(fake.Messages[2].Caption, "Ошибка");

  // A box that asks for another default answers with it; one that is not
  // among its buttons is ignored.
  MessageRequest keep;
  // An explicit DefaultButton that is among the buttons is the answer; mbCancel is not among
  // Yes|No, so the second call falls back to the first default, Yes.
  keep.Buttons = mbYes | mbNo;
  keep.DefaultButton = mbNo;
  EXPECT_EQ(Services().MessageBox(keep), mrNo);
  keep.DefaultButton = mbCancel;
  EXPECT_EQ(Services().MessageBox(keep), mrYes);

  // Scripted answers are used up in order, one per box; once they are gone, "c" gets its default,
  // Yes. Eight records: 1 ShowMessage + 2 unscripted + 2 keep + 3 scripted.
  fake.MessageAnswers = {mrNo, mrCancel};
  EXPECT_EQ(MessageBox("a", MsgKind::Confirmation, mbYes | mbNo), mrNo);
  EXPECT_EQ(MessageBox("b", MsgKind::Confirmation, mbYes | mbNo | mbCancel), mrCancel);
  EXPECT_EQ(MessageBox("c", MsgKind::Confirmation, mbYes | mbNo), mrYes);
  EXPECT_EQ(fake.Messages.size(), 8u);
  // ClearRecords empties the message record.
  fake.ClearRecords();
  EXPECT_TRUE(fake.Messages.empty());
}

// The fake's ExecModal really shows the dialog; with no script it closes it as rejected and hides
// it. A script given in OnExecModal gets the visible dialog, and what it returns becomes the
// result. Each call records name, title and result.
TEST(FakeServices, ScriptedModalDialogsAreShownFilledAndAccepted) {
  FakeServices fake;
  ScopedServices use(fake);
  ProbeDialog dlg;
  dlg.setObjectName("ScreenForm");
  dlg.setWindowTitle(QString::fromUtf8("Свойства"));

  // Unscripted: closed by the user.
  EXPECT_EQ(Services().ExecModal(&dlg), QDialog::Rejected);
  EXPECT_EQ(dlg.shows, 1);
  EXPECT_FALSE(dlg.isVisible());

  // The hook fills the edit and accepts, as a user would, and returns the dialog's own result
  // code.
  fake.OnExecModal = [](QDialog* d) {
    EXPECT_TRUE(d->isVisible());
    static_cast<ProbeDialog*>(d)->edit->setText("0.5");
    d->accept();
    return d->result();
  };
  EXPECT_EQ(Services().ExecModal(&dlg), QDialog::Accepted);
  EXPECT_EQ(dlg.edit->text(), "0.5");
  EXPECT_EQ(dlg.shows, 2);
  ASSERT_EQ(fake.Dialogs.size(), 2u);
  EXPECT_EQ(fake.Dialogs[1].ObjectName, "ScreenForm");
  EXPECT_EQ(fake.Dialogs[1].Title, "Свойства");
  EXPECT_EQ(fake.Dialogs[1].Result, QDialog::Accepted);
  EXPECT_EQ(fake.Dialogs[0].Result, QDialog::Rejected);
}

// FileNames is a queue: a string accepts and is written into FileName, nullopt cancels, and an
// empty queue also cancels; a cancelled dialog leaves FileName as it was.
TEST(FakeServices, FileAndColourDialogsFollowTheScript) {
  FakeServices fake;
  ScopedServices use(fake);
  TFileDialog d;
  d.Filter = "Рисунок|*.bmp";
  d.FileName = "old.bmp";
  fake.FileNames = {std::string("/tmp/new"), std::nullopt};
  EXPECT_TRUE(Services().ExecuteSaveDialog(nullptr, d));
  EXPECT_EQ(d.FileName, "/tmp/new");
  EXPECT_FALSE(Services().ExecuteOpenDialog(nullptr, d));
  EXPECT_FALSE(Services().ExecuteOpenDialog(nullptr, d));  // nothing left: cancelled
  EXPECT_EQ(d.FileName, "/tmp/new");
  ASSERT_EQ(fake.FileDialogs.size(), 3u);
  EXPECT_TRUE(fake.FileDialogs[0].Save);
  // The record keeps the request as it stood before the call, so FileName is still "old.bmp" here.
  EXPECT_EQ(fake.FileDialogs[0].Request.FileName, "old.bmp");
  EXPECT_FALSE(fake.FileDialogs[1].Save);

  // A colour dialog object opens with the colour last chosen in it.
  TColorDialog cd;
  // Each Execute takes the next scripted colour. The record's Initial is the colour before the
  // call: Red, then Blue, then Blue again, because the cancelled second call left Blue in place.
  cd.Color = clRed;
  fake.Colors = {clBlue, std::nullopt, clLime};
  EXPECT_TRUE(cd.Execute());
  EXPECT_EQ(cd.Color, clBlue);
  EXPECT_FALSE(cd.Execute());
  EXPECT_EQ(cd.Color, clBlue);
  EXPECT_TRUE(cd.Execute());
  ASSERT_EQ(fake.ColorDialogs.size(), 3u);
  EXPECT_EQ(fake.ColorDialogs[0].Initial, clRed);
  EXPECT_EQ(fake.ColorDialogs[1].Initial, clBlue);
  EXPECT_EQ(fake.ColorDialogs[2].Initial, clBlue);
  EXPECT_EQ(cd.Color, clLime);
}

// OpenUrl records every address whatever it answers and returns OpenUrlResult, which starts out
// true. Help records its command and context. The fake always reports 512 << 20 = 536870912 bytes
// of physical memory.
TEST(FakeServices, RecordsUrlsHelpAndGivesFixedMemoryFigures) {
  FakeServices fake;
  ScopedServices use(fake);
  EXPECT_TRUE(Services().OpenUrl("/opt/orvanta/help/help.htm"));
  fake.OpenUrlResult = false;
  EXPECT_FALSE(Services().OpenUrl("mailto:someone@example.org"));
  EXPECT_EQ(fake.Urls.size(), 2u);
  Services().Help(HelpCommand::Context, "lumivar.htm", 111);
  ASSERT_EQ(fake.HelpCalls.size(), 1u);
  EXPECT_EQ(fake.HelpCalls[0].Context, 111);
  EXPECT_EQ(fake.HelpCalls[0].Command, HelpCommand::Context);
  EXPECT_EQ(Services().MemoryStatus().TotalPhys, std::uint64_t{512} << 20);
}

// Windows filters, "description|pattern" pairs joined by '|', become Qt filters joined by ";;" in
// the form "description (patterns)". ';' between patterns becomes a space and "*.*" becomes "*".
// names gets one entry per pair, and an empty filter gives a null QString.
TEST(QtServices, FileFiltersAreTranslated) {
  std::vector<QString> names;
  EXPECT_EQ(QtFileFilter("Файлы функций (*.ov2)|*.ov2|Все файлы|*.*", &names),
            QString::fromUtf8("Файлы функций (*.ov2) (*.ov2);;Все файлы (*)"));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(QtFileFilter("Рисунки|*.bmp;*.jpg"), QString::fromUtf8("Рисунки (*.bmp *.jpg)"));
  EXPECT_EQ(QtFileFilter(""), QString());
}

// Addresses with a scheme pass unchanged. A local path becomes a file URL with backslashes turned
// into slashes, and a '#' stays part of the file name. HelpUrl adds the fragment "ctx" plus the
// number for Context and Popup, and none for Contents.
TEST(QtServices, AddressesAndHelpTopicsBecomeBrowserUrls) {
  EXPECT_EQ(DesktopUrl("http://example.org/a?b=1"), QUrl("http://example.org/a?b=1"));
  EXPECT_EQ(DesktopUrl("mailto:someone@example.org"), QUrl("mailto:someone@example.org"));
  EXPECT_EQ(DesktopUrl("/opt/orvanta/help/help.htm"), QUrl("file:///opt/orvanta/help/help.htm"));
  EXPECT_EQ(DesktopUrl("/opt/orvanta/help\\help.htm"), QUrl("file:///opt/orvanta/help/help.htm"));
  // A local name with a hash is a file name, not an anchor.
  EXPECT_EQ(DesktopUrl("/tmp/a#b.htm").toLocalFile(), "/tmp/a#b.htm");
  EXPECT_EQ(HelpUrl(HelpCommand::Context, "/opt/lumivar/lumivar.htm", 111),
            QUrl("file:///opt/lumivar/lumivar.htm#ctx111"));
  EXPECT_EQ(HelpUrl(HelpCommand::Popup, "/opt/lumivar/lumivar.htm", 12).fragment(), "ctx12");
  EXPECT_FALSE(HelpUrl(HelpCommand::Contents, "/opt/lumivar/lumivar.htm", 111).hasFragment());
}

// Each ModalUser step returns nullptr when its work is done; otherwise it returns text naming the
// window it still waits for.
TEST(QtServices, MessageBoxShowsRussianButtonsAndReturnsTheChosenOne) {
  QtServices qt;
  QStringList seen;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::WindowFlags flags;
  QSize minSize, maxSize;
  orv_test::ModalUser user([&]() -> const char* {
    // The modal box may not be up yet when the step runs, so a missing box means waiting, not
    // failure.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return "the message box";
    flags = box->windowFlags();
    minSize = box->minimumSize();
    maxSize = box->maximumSize();
    title = box->windowTitle();
    icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen << b->text();
    // Clicking the "Нет" button must come back from MessageBox as mrNo.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QString::fromUtf8("Нет")) b->click();
    return nullptr;
  });
  MessageRequest r;
  r.Kind = MsgKind::Confirmation;
  r.Caption = "Вопрос";
  r.Text = "Сохранить?";
  r.Buttons = mbYes | mbNo | mbCancel;
  EXPECT_EQ(qt.MessageBox(r), mrNo);
  // Sorted, so the check does not depend on the order the box lays out its buttons.
  seen.sort();
  EXPECT_EQ(seen, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет"), QString::fromUtf8("Отмена")}));
  EXPECT_EQ(title, QString::fromUtf8("Вопрос"));
  EXPECT_EQ(icon, QMessageBox::Question);
  // A close box only: minimise and maximise would take the room of the title.
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes mean the box cannot be resized.
  EXPECT_EQ(minSize, maxSize);

  // Escape on an OK box answers OK.
  orv_test::ModalUser escape([]() -> const char* {
    // Rejecting a box whose only button is OK, as Escape does, answers mrOk.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return "the OK box";
    box->reject();
    return nullptr;
  });
  MessageRequest ok;
  ok.Kind = MsgKind::Plain;
  ok.Text = "Ошибка файла";
  EXPECT_EQ(qt.MessageBox(ok), mrOk);
}

// A question whose safe answer is No: Enter, as the box comes up, answers No.
TEST(QtServices, AnAskedForDefaultButtonIsTheOneEnterPresses) {
  QtServices qt;
  orv_test::ModalUser user([]() -> const char* {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The key is only sent once the box is visible and active; sent earlier, it could miss the
    // box.
    if (!box || !box->isVisible() || !box->isActiveWindow()) return "the question in front";
    // Return goes to the focused widget, which should be the DefaultButton, No.
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    return nullptr;
  });
  MessageRequest r;
  r.Kind = MsgKind::Confirmation;
  r.Text = "Закрыть программу без сохранения?";
  r.Buttons = mbYes | mbNo;
  r.DefaultButton = mbNo;
  EXPECT_EQ(qt.MessageBox(r), mrNo);
}

// Clicking "Справка" calls Help on the installed services with Context, the box's HelpContext and
// the file set by SetHelpFile; the box stays open until OK. ticks counts the clicks.
TEST(QtServices, HelpButtonShowsTheTopicAndLeavesTheBoxOpen) {
  FakeServices fake;  // receives the Help call
  ScopedServices use(fake);
  SetHelpFile("/opt/lumivar/lumivar.htm");
  QtServices qt;
  int ticks = 0;
  orv_test::ModalUser user([&]() -> const char* {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return ticks == 0 ? "the box" : "the box back from its help";
    const QString wanted = QString::fromUtf8(++ticks == 1 ? "Справка" : "OK");
    for (QAbstractButton* b : box->buttons())
      if (b->text() == wanted) {
        b->click();
        // After the help click the box must come back, so the step asks to run again.
        return ticks == 1 ? "the box back from its help" : nullptr;
      }
    // Rejecting closes the box anyway, so a missing button fails the test instead of hanging it.
    ADD_FAILURE() << "no button " << wanted.toStdString();
    box->reject();
    return nullptr;
  });
  // This call goes through the fake and shows no real box; its record is cleared so only the real
  // box below is checked.
  EXPECT_EQ(MessageBox("x", MsgKind::Error, mbOK | mbHelp, {}, 105), mrOk);  // through the fake: no box
  fake.Messages.clear();
  MessageRequest r;
  r.Kind = MsgKind::Error;
  r.Text = "Неизвестный идентификатор";
  r.Buttons = mbOK | mbHelp;
  r.HelpContext = 105;
  EXPECT_EQ(qt.MessageBox(r), mrOk);
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(fake.HelpCalls.size(), 1u);
  EXPECT_EQ(fake.HelpCalls[0].Command, HelpCommand::Context);
  EXPECT_EQ(fake.HelpCalls[0].Context, 105);
  EXPECT_EQ(fake.HelpCalls[0].File, "/opt/lumivar/lumivar.htm");
  // The help file is shared state, so it is reset for the tests that follow.
  SetHelpFile({});
}

// Help clicked, as the user does, with the focus going to the button: the
// box comes back with OK as its default, and Enter answers OK. With Yes/No
// the default is Yes again.
TEST(QtServices, AfterItsHelpTheBoxComesBackWithItsDefaultButton) {
  FakeServices fake;  // receives the Help calls
  ScopedServices use(fake);
  SetHelpFile("/opt/lumivar/lumivar.htm");
  QtServices qt;
  // For each button set: the text expected on the default button after help, and the answer Enter
  // should give.
  struct Case {
    int buttons;
    const char* def;
    int answer;
  };
  for (const Case& c : {Case{mbOK | mbHelp, "OK", mrOk}, Case{mbYes | mbNo | mbHelp, "Да", mrYes}}) {
    SCOPED_TRACE(c.def);
    fake.HelpCalls.clear();
    int shows = 0;
    std::string defaultAfterHelp;
    orv_test::ModalUser user([&]() -> const char* {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The user acts once the box has come up in front.
      if (!box || !box->isVisible() || !box->isActiveWindow())
        return shows == 0 ? "the box in front" : "the box back in front after its help";
      QPushButton* help = nullptr;
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf8("Справка")) help = static_cast<QPushButton*>(b);
      switch (++shows) {
        case 1:
          // A mouse click moves the focus to the help button, as a real click does; the box has to
          // restore its default button afterwards.
          QTest::mouseClick(help, Qt::LeftButton);
          return "the box back in front after its help";
        case 2:
          for (QAbstractButton* b : box->buttons())
            if (static_cast<QPushButton*>(b)->isDefault()) defaultAfterHelp += b->text().toStdString();
          QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
          return "the box closed by Enter";
        // Reached only if Enter left the box open. Clicking any button other than help ends the
        // modal loop, and shows, now 3, fails the check below.
        default:  // Enter did not close it
          for (QAbstractButton* b : box->buttons())
            if (b != help) {
              b->click();
              break;
            }
          return nullptr;
      }
    });
    MessageRequest r;
    r.Kind = MsgKind::Error;
    r.Text = "Неизвестный идентификатор";
    r.Buttons = c.buttons;
    r.HelpContext = 105;
    const int answer = qt.MessageBox(r);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(fake.HelpCalls.size(), 1u);
    EXPECT_EQ(defaultAfterHelp, c.def);
    EXPECT_EQ(answer, c.answer);
  }
  SetHelpFile({});
}

// The caller's title, filters, 1-based FilterIndex, DefaultExt and InitialDir all reach the
// dialog. The chosen name comes back with the suffix added, "plot" giving "plot.bmp", and
// FilterIndex keeps the chosen type, here 2.
TEST(QtServices, SaveDialogTakesTheCallersOptionsAndReturnsTheChoice) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtServices qt;
  QStringList filters;
  QString selectedFilter, title, suffix;
  orv_test::ModalUser user([&]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return "the save dialog";
    filters = dlg->nameFilters();
    selectedFilter = dlg->selectedNameFilter();
    title = dlg->windowTitle();
    suffix = dlg->defaultSuffix();
    // Typed into the name box: selectFile() skips it once it has the focus.
    dlg->setDirectory(dir.path());
    dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("plot");
    static_cast<QDialog*>(dlg)->accept();
    return nullptr;
  });
  TFileDialog d;
  d.Title = "Сохранить рисунок";
  d.Filter = "Рисунок|*.bmp|Все файлы|*.*";
  d.FilterIndex = 2;
  d.DefaultExt = "bmp";
  d.InitialDir = dir.path().toStdString();
  ASSERT_TRUE(qt.ExecuteSaveDialog(nullptr, d));
  EXPECT_EQ(title, QString::fromUtf8("Сохранить рисунок"));
  EXPECT_EQ(filters, (QStringList{QString::fromUtf8("Рисунок (*.bmp)"), QString::fromUtf8("Все файлы (*)")}));
  // The dialog shows (and names) the type by its description alone.
  EXPECT_EQ(selectedFilter, QString::fromUtf8("Все файлы"));
  EXPECT_EQ(suffix, "bmp");
  EXPECT_EQ(d.FileName, dir.filePath("plot.bmp").toStdString());
  EXPECT_EQ(d.FilterIndex, 2);

  // A cancelled open dialog returns false and leaves FileName untouched.
  orv_test::ModalUser cancel([]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return "the open dialog";
    dlg->reject();
    return nullptr;
  });
  d.FileName = "keep";
  EXPECT_FALSE(qt.ExecuteOpenDialog(nullptr, d));
  EXPECT_EQ(d.FileName, "keep");
}

// Descriptions that already name their type are shown as written in the type list, with no pattern
// added.
TEST(QtServices, FileTypesShowTheWindowsDescriptionsOnly) {
  QtServices qt;
  QStringList shown;
  orv_test::ModalUser user([&]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return "the save dialog";
    if (auto* types = dlg->findChild<QComboBox*>("fileTypeCombo"))
      for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    dlg->reject();
    return nullptr;
  });
  TFileDialog d;
  d.Filter = "Точечный рисунок Windows (bmp)|*.bmp|Все файлы (*.*)|*.*";
  EXPECT_FALSE(qt.ExecuteSaveDialog(nullptr, d));
  // Not "Точечный рисунок Windows (bmp) (*.bmp)": the pattern is not repeated.
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Точечный рисунок Windows (bmp)"),
                                QString::fromUtf8("Все файлы (*.*)")}));
}

// ExeDir is the application directory with one trailing slash. The memory figures are only checked
// for sense: more than 16 MiB in all, and no more available than there is in total.
TEST(QtServices, ProgramFolderAndMemoryStatus) {
  const std::string dir = ExeDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(QString::fromStdString(dir), QCoreApplication::applicationDirPath() + "/");
  const MemoryInfo m = ReadMemoryStatus();
  EXPECT_GT(m.TotalPhys, std::uint64_t{16} << 20);
  EXPECT_LE(m.AvailPhys, m.TotalPhys);
}
