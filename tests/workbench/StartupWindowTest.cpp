// The workbench as it starts: window, status bar, timers, the first picture
// from the shipped "screen.set", the tips walk, layout and the screenshot.
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "WorkbenchFixture.h"
#include "orvanta/engine/FuncsUnit.h"

namespace {

class StartupTest : public WorkbenchFixture {};

class BeforeTimerTest : public WorkbenchFixture {
 protected:
  // Returning false keeps the fixture from firing the startup timer, so these tests see the window
  // between showing and startup and fire the timer themselves.
  bool FireStartupTimer() const override { return false; }
};

}  // namespace

TEST_F(BeforeTimerTest, ShowingCreatesTheViewAndWaitsForTheStartupTimer) {
  ASSERT_NE(MainScreen, nullptr);
  EXPECT_TRUE(Form().Timer->Enabled());
  EXPECT_FALSE(Form().Timer1->Enabled());
  // The tips timer is armed with its interval but stays disabled until the startup step turns it
  // on.
  EXPECT_EQ(Form().Timer1->Interval(), 10000);
  EXPECT_EQ(ProgramDir, plat::ExeDir());
  EXPECT_TRUE(fake.Dialogs.empty());
  EXPECT_TRUE(fake.Messages.empty());  // the shipped file was read
  // Panel 4 counts functions, and none exist before the startup dialog has had a chance to add
  // one.
  EXPECT_EQ(Panel(4), "Функций: 0");
  EXPECT_FALSE(Form().Started());
}

TEST_F(BeforeTimerTest, TheNewFunctionDialogOpensOverTheFirstPicture) {
  std::string scale;
  plat::TColor axis = 0xFFFFFFFF;
  // The hook runs while the modal dialog is open, so the status panel and pixel it reads show what
  // was drawn before the dialog appeared; reject() dismisses it without adding a function.
  fake.OnExecModal = [&](QDialog* d) {
    scale = Panel(2);
    const int W = Form().Image->width(), H = Form().Image->height();
    // Column W/2 rounded and row H/4 lie on the y axis, a quarter of the height above the origin,
    // away from the x axis and the grid crossings.
    axis = Pixel(static_cast<int>(std::nearbyint(W / 2.0)), H / 4);
    d->reject();
    return d->result();
  };
  Form().Timer->Fire();
  ASSERT_EQ(fake.Dialogs.size(), 1u);
  EXPECT_EQ(scale, "xm 0.02");
  EXPECT_EQ(axis, 0x000000u);
  // Startup leaves the tip index at 1, the first tip the tips timer will show.
  EXPECT_EQ(TipIndex, 1);
}

TEST_F(BeforeTimerTest, AMissingScreenSetIsReportedAndStartUpGoesOn) {
  QTemporaryDir empty;
  // An empty temporary directory as the program directory means "screen.set" cannot be found.
  ProgramDir = empty.path().toStdString() + "/";
  // Scales differing from the shipped 0.02 show that a failed load keeps the current view values
  // instead of resetting them.
  View().Xm = View().Ym = 0.05L;  // as the first load left them
  Form().Timer->Fire();
  // (The new-function dialog then misses "newfunc.set" there too.)
  ASSERT_GE(fake.Messages.size(), 1u);
  EXPECT_EQ(fake.Messages[0].Text, ScreenSetErrorText);
  EXPECT_EQ(fake.Messages[0].Kind, plat::MsgKind::Plain);
  // The view keeps its values, centred in the picture, and is drawn; the
  // new-function dialog still opens.
  const int W = Form().Image->width(), H = Form().Image->height();
  // With W = 800, StartX = -800 * 0.05 / 2 = -20 units, which puts x = 0 at column 400; StartY is
  // the mirror value for the top edge.
  EXPECT_EQ(View().StartX, -static_cast<long double>(W) * 0.05L / 2);
  EXPECT_EQ(View().StartY, static_cast<long double>(H) * 0.05L / 2);
  EXPECT_EQ(Panel(2), "xm 0.05");
  // The y-axis pixel carries the axis colour, proving the picture was drawn despite the failed
  // load.
  EXPECT_EQ(Pixel(static_cast<int>(std::nearbyint(W / 2.0)), H / 4), View().OciColor);
  EXPECT_EQ(fake.Dialogs.size(), 1u);
}

TEST_F(StartupTest, WindowTitleLayoutAndLogo) {
  EXPECT_EQ(Form().windowTitle().toStdString(), " Orvanta 2.0");
  // Function list lines are 13 pixels high, as the list's height assumes.
  QListWidget* list = Form().lbxFunctions;
  list->addItem("x");
  list->addItem("x+1");
  EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 13);
  // Adjacent rows start exactly 13 pixels apart, so the row height includes no extra spacing.
  EXPECT_EQ(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(), 13);
  list->clear();
  EXPECT_EQ(Form().btnDown->geometry(), QRect(0, 312, 49, 25));
  EXPECT_TRUE(Form().btnKursor->isChecked());
  ASSERT_EQ(Form().StatusBar->PanelCount(), 6);
  EXPECT_EQ(Form().StatusBar->Panel(4)->width(), 90);
  EXPECT_FALSE(Form().Image1->pixmap().isNull());  // the logo
}

TEST_F(StartupTest, TwelveWindowsInTheProgramsOrderAndTheFullMenus) {
  QStringList windows;
  // Only the QDialog children are collected, in the order children() returns them.
  for (QObject* o : Form().children())
    if (auto* d = qobject_cast<QDialog*>(o)) windows << d->metaObject()->className();
  EXPECT_EQ(windows.join(" ").toStdString(),
            "TNewFunctionForm TScreenForm TIntegralForm TProizForm TKasatForm TNormalForm "
            "TParabolaForm TTableForm TAboutForm TLineForm TUravnForm");

  // Each menu as "caption[shortcut]" in menu order, "-" for a separator.
  auto items = [](QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions())
      out << (a->isSeparator() ? QString("-")
                               : a->text() + (a->shortcut().isEmpty() ? "" : "[" + a->shortcut().toString() + "]"));
    return out.join("|").toStdString();
  };
  EXPECT_EQ(items(Form().mnuFile),
            "Создать|Открыть...|Сохранить...|-|Сохранить изображение...|-|Выход");
  EXPECT_EQ(items(Form().mnuFunction), "Добавить...[F2]|Удалить[F3]|Удалить все");
  EXPECT_EQ(items(Form().mnuGraph),
            "Приблизить[Ctrl+P]|Отдалить[Ctrl+M]|Масштаб по умолчанию[Ctrl+D]|"
            "Сравнять масштабы по осям[Ctrl+O]|-|Растянуть по оси X[Ctrl+F1]|Растянуть по оси Y[Ctrl+F2]|"
            "Сжать по оси X[Ctrl+F3]|Сжать по оси Y[Ctrl+F4]|-|Сдвиг вправо[Ctrl+F6]|Сдвиг влево[Ctrl+F5]|"
            "Сдвиг вверх[Ctrl+F7]|Сдвиг вниз[Ctrl+F8]|-|По центру[F12]|-|Свойства...");
  EXPECT_EQ(items(Form().mnuUtil),
            "Производная...|Уравнение касательной...|Уравнение нормали...|Определенный интеграл...|"
            "Таблица значений...|Уравнение прямой по двум точкам...|Уравнение параболы по трем точкам...|"
            "Решение квадратных уравнений...");
  EXPECT_EQ(items(Form().N11), "Справка[F1]|О программе");
}

TEST_F(StartupTest, StartupTimerFiresOnceDrawsAndOpensTheNewFunctionDialog) {
  EXPECT_TRUE(Form().Started());
  EXPECT_FALSE(Form().Timer->Enabled());
  EXPECT_TRUE(Form().Timer1->Enabled());
  ASSERT_EQ(fake.Dialogs.size(), 1u);
  EXPECT_EQ(fake.Dialogs[0].ClassName, "TNewFunctionForm");
  // The timer stopped itself on its first run, so firing it again must not repeat startup or open
  // a second dialog.
  Form().Timer->Fire();  // a stopped timer does not elapse again
  EXPECT_EQ(fake.Dialogs.size(), 1u);
  EXPECT_TRUE(fake.Messages.empty());
  // The y scale matches the 0.02 x scale read from the shipped file.
  EXPECT_EQ(Panel(3), "ym 0.02");
  // Dismissed without adding: an empty plot, function controls disabled.
  EXPECT_EQ(View().FuncCount, 0);
  EXPECT_EQ(Form().lbxFunctions->count(), 0);
  EXPECT_FALSE(Form().txtFunction->isEnabled());
  EXPECT_FALSE(Form().tbSaveFile->isEnabled());
  EXPECT_FALSE(Form().mnuFileSaveAs->isEnabled());
}

TEST_F(StartupTest, FirstPictureHoldsBackgroundGridAndAxes) {
  const int W = Form().Image->width(), H = Form().Image->height();
  ASSERT_GT(W, 300);
  ASSERT_GT(H, 300);
  EXPECT_EQ(Form().Image->Picture().Width(), W);
  EXPECT_EQ(Form().Image->Picture().Height(), H);
  // Origin centred: 0.02 units per pixel, so the axes cross at (W/2, H/2)
  // and grid lines stand every 50 pixels.
  EXPECT_NEAR(static_cast<double>(View().StartX), -W * 0.01, 1e-9);
  const int c0 = static_cast<int>(std::nearbyint(W / 2.0));
  const int r0 = static_cast<int>(std::nearbyint(H / 2.0));
  // Offsets of 25 pixels are 0.5 units, halfway between grid lines, so each probe hits only the
  // axis, a grid line or the background.
  EXPECT_EQ(Pixel(c0, r0 - 25), 0x000000u);      // y axis
  EXPECT_EQ(Pixel(c0 + 25, r0), 0x000000u);      // x axis
  EXPECT_EQ(Pixel(c0 + 50, r0 - 25), 0xE0E0E0u); // grid line x = 1
  EXPECT_EQ(Pixel(c0 + 25, r0 - 50), 0xE0E0E0u); // grid line y = 1
  EXPECT_EQ(Pixel(c0 + 25, r0 - 25), 0xFFFFFFu); // background
  // Whether a grid line passes through the corner depends on W, so either the background or the
  // grid colour is accepted.
  EXPECT_EQ(Pixel(3, 3) == 0xFFFFFFu || Pixel(3, 3) == 0xE0E0E0u, true);
}

TEST_F(StartupTest, StatusBarWalksThroughTheTipsAndStops) {
  EXPECT_EQ(Panel(5), "Для получения справки нажмите F1");
  Tick();
  EXPECT_EQ(Panel(5), Tips[1]);
  // Thirteen more ticks move from Tips[1] to Tips[14], the last tip; the timer is still running
  // there.
  Tick(13);
  EXPECT_EQ(Panel(5), Tips[14]);
  EXPECT_TRUE(Form().Timer1->Enabled());
  // One tick past the last tip restores the help text and disables the timer, so later ticks
  // change nothing.
  Tick();
  EXPECT_EQ(Panel(5), "Для получения справки нажмите F1");
  EXPECT_FALSE(Form().Timer1->Enabled());
  Tick(3);
  EXPECT_EQ(Panel(5), "Для получения справки нажмите F1");
}

TEST_F(StartupTest, RestoringTheWindowKeepsTheView) {
  // The view pointer and a registered function are recorded to check that minimizing, hiding and
  // restoring neither recreate the view nor clear its functions.
  objScreen* view = MainScreen;
  View().Funcs[0] = std::make_unique<objFunc>();
  View().FuncCount = 1;
  Form().showMinimized();
  QApplication::processEvents();
  Form().hide();
  Form().showNormal();
  QApplication::processEvents();
  EXPECT_EQ(MainScreen, view);
  EXPECT_EQ(View().FuncCount, 1);
  EXPECT_EQ(fake.Messages.size(), 0u);
}

TEST_F(StartupTest, ResizingKeepsThePictureTheSizeOfItsControlAndRedraws) {
  // With axes and grid off every pixel should be the background, so the two opposite corners show
  // the redraw filled the whole enlarged picture.
  View().Oci = View().Setka = false;
  // A colour distinct from the white default proves these pixels come from the new drawing rather
  // than a leftover image.
  View().BkColor = 0x00FFEE;
  Form().resize(WindowWidth + 200, WindowHeight + 100);
  QApplication::processEvents();
  const int W = Form().Image->width(), H = Form().Image->height();
  EXPECT_EQ(Form().Image->Picture().Width(), W);
  EXPECT_EQ(Form().Image->Picture().Height(), H);
  EXPECT_EQ(Pixel(W - 1, H - 1), 0x00FFEEu);
  EXPECT_EQ(Pixel(0, 0), 0x00FFEEu);
}

TEST_F(StartupTest, ExitClosesTheMainWindow) {
  ASSERT_TRUE(Form().isVisible());
  Form().mnuFileExit->trigger();
  EXPECT_FALSE(Form().isVisible());
}

// What the started program shows can be grabbed and saved as a picture.
TEST_F(StartupTest, ScreenshotOfTheMainWindow) {
  // The function is assembled field by field: Reset() clears it before Parse() reads the
  // expression, and the view's count of 1 makes slot 0 part of the drawing.
  View().Funcs[0] = std::make_unique<objFunc>();
  objFunc& f = *View().Funcs[0];
  f.Expression = "sin(x)*3";
  f.Reset();
  f.Parse(f.Expression);
  f.IfLines = true;
  f.Kolvo = 1;
  f.LineWidth = 2;
  f.Diametr = 1;
  f.GraphColor = 0x0000FF;
  View().FuncCount = 1;
  Form().lbxFunctions->addItem("sin(x)*3");
  Form().resize(1280, 800);
  QApplication::processEvents();
  Form().DrawScreen();
  // Firing the tips timer puts a tip in the status bar before the window is grabbed.
  Form().Timer1->Fire();
  QApplication::processEvents();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Only a successful PNG save is checked; the file goes away with the temporary directory when
  // the test ends.
  ASSERT_TRUE(Form().grab().save(dir.filePath("orvanta_main_window.png"), "PNG"));
}
