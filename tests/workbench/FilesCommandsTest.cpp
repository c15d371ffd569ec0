// The "Файл", "Утилиты" and "Помощь" commands of the main window: saving
// and opening function sets, New, the automatic save on closing, picture
// export, the tool launchers with the list handed over, about and help.
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>
#include <sys/stat.h>

#include "FunctionsHelpers.h"
#include "orvanta/tools/AboutFormUnit.h"
#include "orvanta/tools/IntegralFormUnit.h"
#include "orvanta/tools/KasatFormUnit.h"
#include "orvanta/tools/LineFormUnit.h"
#include "orvanta/tools/NormalFormUnit.h"
#include "orvanta/tools/ParabolaFormUnit.h"
#include "orvanta/tools/ProizFormUnit.h"
#include "orvanta/tools/TableFormUnit.h"
#include "orvanta/tools/UravnFormUnit.h"
#include "orvanta/workbench/FuncSetFile.h"
#include "platform/SafeFile.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/Text.h"
#include "tests/common/FileBytes.h"
#include "tests/common/InChild.h"

namespace fs = std::filesystem;

namespace {

using orv_test::ReadAll;

// Truncates and writes in binary, so the file holds exactly the given bytes with no newline
// translation; tests use it to plant damaged or placeholder contents.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The expressions a function-set file holds, as read back.
std::vector<std::string> StoredTexts(const std::string& path) {
  // Reads the file back through the program's own reader; a failed read is recorded as a test
  // failure that names the path, and the expressions are returned in stored order.
  TFuncSet set;
  EXPECT_TRUE(ReadFuncSetFile(path, set)) << path;
  std::vector<std::string> r;
  for (const TFuncSetEntry& e : set.Funcs) r.push_back(e.Expression);
  return r;
}

// "x+111…1" of `length` characters: one long number, so few nodes.
std::string LongFormula(std::size_t length) { return "x+" + std::string(length - 2, '1'); }

// A file without a single write permission, which every save refuses
// (the superuser's too) while the file stays as it is.
std::string UnwritableFile(const std::string& dir, const std::string& ext) {
  // For example, dir "/tmp/ov2test_ab/" and ext ".bmp" give "/tmp/ov2test_ab/unwritable.bmp";
  // tests later compare its contents with "previous" to prove that a refused save left it alone.
  const std::string path = dir + "unwritable" + ext;
  // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
  // disk before the mode drops to 0444 (read for all, write for none).
  std::ofstream(path, std::ios::binary) << "previous";
  ::chmod(path.c_str(), 0444);
  return path;
}

}  // namespace

// Adds a fresh temporary folder for each test on top of the form fixture; every file a test makes
// goes under Dir(), so one test's files never meet another's.
class FilesTest : public FunctionsFixture {
 protected:
  void SetUp() override {
    FunctionsFixture::SetUp();
    // mkdtemp replaces the six X's in place, so the template must be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/ov2test_XXXXXX";
    // The trailing slash lets tests build paths as Dir() + name.
    dir_ = std::string(::mkdtemp(tmpl)) + "/";
  }
  void TearDown() override {
    FunctionsFixture::TearDown();
    // Removes the whole tree, including files left at mode 0444.
    fs::remove_all(dir_);
  }
  const std::string& Dir() const { return dir_; }

  // Three functions, the second selected.
  void AddThree() {
    // The typed "2X" is stored in a prepared form that differs from it, which the round-trip test
    // relies on.
    Add("2X");
    Add("sin(x)");
    Add("x^2");
    // Row 1 is "sin(x)"; the tool tests expect this line to be handed over as the selected one.
    Form().lbxFunctions->setCurrentRow(1);
    // Clears what adding the functions recorded, so later checks see only the command under test.
    fake.ClearRecords();
  }

  void SaveAs(const std::string& name) {
    // The fake file dialog answers with queued names in order; when nothing is queued it acts as
    // cancelled.
    fake.FileNames.push_back(name);
    Form().mnuFileSaveAsClick();
  }
  void Open(const std::string& name) {
    fake.FileNames.push_back(name);
    Form().mnuFileOpenClick();
  }
  // Also fails the test if any message is not a plain OK-only box, then returns the texts in the
  // order they were shown.
  std::vector<std::string> PlainMessages() const {
    std::vector<std::string> r;
    for (const auto& m : fake.Messages) {
      EXPECT_EQ(m.Kind, plat::MsgKind::Plain);
      EXPECT_EQ(m.Buttons, plat::mbOK);
      r.push_back(m.Text);
    }
    return r;
  }
  std::vector<QString> Lines() {
    std::vector<QString> r;
    for (int i = 0; i < Form().lbxFunctions->count(); ++i) r.push_back(Line(i));
    return r;
  }

 private:
  std::string dir_;
};

// ---------------------------------------------------------------- save and open

TEST_F(FilesTest, SaveThenOpenGivesBackEveryPropertyAndThePreparedTexts) {
  // Every property below is set away from its default, so a field that the writer or reader drops
  // or swaps changes the encoded bytes compared later.
  AddThree();
  objFunc& f = Func(1);
  f.IfMinX = f.IfMaxX = f.IfRazryv = f.XPolog = f.XCeloe = true;
  f.IfLines = false;
  f.MinX = -3.25L;
  f.MaxX = 4.5L;
  f.Razryv = 0.125L;
  f.Kolvo = 4;
  f.Diametr = 5;
  f.LineWidth = 6;
  f.GraphColor = 0x00123456;
  View().Xm = 0.05L;
  View().Ym = 0.03L;
  View().Koef = 3;
  View().Sdvig = 0.5L;
  View().SetkaStep = 2;
  View().Oci = false;
  View().Setka = true;
  View().BkColor = 0x00EEFFEE;
  View().OciColor = 0x000000FF;
  View().LinesColor = 0x00AAAAAA;
  View().OciWidth = 4;
  const std::string expr0 = Func(0).Expression;
  const TFuncSet before = FuncSetOfView(View());

  SaveAs(Dir() + "set");
  EXPECT_TRUE(fake.Messages.empty());
  ASSERT_EQ(fake.FileDialogs.size(), 1u);
  EXPECT_TRUE(fake.FileDialogs[0].Save);
  EXPECT_EQ(fake.FileDialogs[0].Request.Title, "Сохранение функций");
  EXPECT_EQ(fake.FileDialogs[0].Request.Filter, "Файлы функций (*.ov2)|*.ov2|Все файлы|*.*");
  // The file is 376 bytes per stored function with nothing else: 3 × 376 = 1128.
  ASSERT_EQ(fs::file_size(Dir() + "set.ov2"), 3u * 376u);

  // After New, DefaultXm and StartX are changed so that Open is seen to recompute StartX and to
  // keep DefaultXm rather than take either from the file.
  Form().tbNewFileClick();
  ASSERT_EQ(View().FuncCount, 0);
  View().DefaultXm = 0.07L;
  View().StartX = 123;
  fake.ClearRecords();

  Open(Dir() + "set.ov2");
  EXPECT_TRUE(fake.Messages.empty());
  EXPECT_EQ(fake.FileDialogs.at(0).Request.Title, "Открытие файла с функциями");
  EXPECT_FALSE(fake.FileDialogs.at(0).Save);
  ASSERT_EQ(View().FuncCount, 3);
  // Comparing the encodings checks every stored field of every function and of the view at once.
  EXPECT_EQ(EncodeFuncSet(FuncSetOfView(View())), EncodeFuncSet(before));
  // The list shows the stored, prepared texts, not the typed "2X".
  ASSERT_EQ(Form().lbxFunctions->count(), 3);
  EXPECT_EQ(Line(0), plat::FromCp1251(expr0));
  EXPECT_NE(Line(0), "2X");
  EXPECT_EQ(Line(2), plat::FromCp1251(Func(2).Expression));
  // Origin centred, default scales of the view before, first line shown.
  EXPECT_EQ(View().StartX, -static_cast<long double>(Form().Image->width()) * View().Xm / 2);
  EXPECT_EQ(View().StartY, static_cast<long double>(Form().Image->height()) * View().Ym / 2);
  EXPECT_EQ(View().DefaultXm, 0.07L);
  EXPECT_EQ(Form().lbxFunctions->currentRow(), 0);
  EXPECT_EQ(Form().txtFunction->text(), Line(0));
  EXPECT_TRUE(Form().tbSaveFile->isEnabled());
  EXPECT_TRUE(Form().mnuFileSaveAs->isEnabled());
  EXPECT_EQ(Panel(4), "Функций: 3");
  // The corner pixel shows the background read from the file, which proves that the picture was
  // redrawn after loading.
  EXPECT_EQ(Pixel(0, 0), 0x00EEFFEEu);  // redrawn with the stored background
}

TEST_F(FilesTest, TheSpeedButtonsForwardToTheFileCommands) {
  AddThree();
  // The save button takes this name and appends ".ov2", so Open below asks for "b.ov2".
  fake.FileNames.push_back(Dir() + "b");
  Form().tbSaveFile->click();
  EXPECT_TRUE(fs::exists(Dir() + "b.ov2"));
  Form().tbNewFile->click();
  EXPECT_EQ(View().FuncCount, 0);
  fake.FileNames.push_back(Dir() + "b.ov2");
  Form().tbOpenFile->click();
  EXPECT_EQ(View().FuncCount, 3);
  fake.FileNames.push_back(Dir() + "b");
  // The same bare name gets ".bmp" when the picture is exported.
  Form().tbSaveImage->click();
  EXPECT_TRUE(fs::exists(Dir() + "b.bmp"));
}

TEST_F(FilesTest, OpenRefusesDamagedFilesAndChangesNothing) {
  AddThree();
  View().StartX = 1.5L;
  // The undamaged bytes of the current three functions, from which each damaged file below is
  // derived.
  const std::string good = EncodeFuncSet(FuncSetOfView(View()));
  std::string threeSaysFour = good;
  // The byte at offset 68 is set to 4, so the file claims one function more than its three blocks
  // hold.
  threeSaysFour[68] = 4;
  std::string nanScale = good;
  // Writes a NaN long double at the start of the data, in the place the case label calls the
  // scale.
  PutExtended(reinterpret_cast<std::uint8_t*>(nanScale.data()), std::numeric_limits<long double>::quiet_NaN());
  // 500 bytes is not a whole number of 376-byte blocks (376 + 124); 18 blocks is 3 good ones plus
  // 15 of zeros; 377 bytes is one block and one byte.
  const std::pair<const char*, std::string> files[] = {
      {"empty", ""},
      {"500 bytes", std::string(500, '\1')},
      {"18 blocks", good + std::string(15 * 376, '\0')},
      {"count above the blocks", threeSaysFour},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"one byte long", good + "x"},
      {"a block and a byte", good.substr(0, 377)},
      {"not a number as scale", nanScale},
  };
  // A snapshot of the list and scale taken before any open, so each refused file is shown to have
  // changed nothing.
  const auto lines = Lines();
  const long double xm = View().Xm;
  for (const auto& file : files) {
    // The same path is overwritten on each round, so each open sees only the current case.
    WriteAll(Dir() + "bad.ov2", file.second);
    fake.ClearRecords();
    Open(Dir() + "bad.ov2");
    EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка при открытии файла"}) << file.first;
    EXPECT_EQ(View().FuncCount, 3) << file.first;
    EXPECT_EQ(Lines(), lines) << file.first;
    EXPECT_EQ(View().Xm, xm) << file.first;
    EXPECT_EQ(View().StartX, 1.5L) << file.first;
  }
  ASSERT_EQ(::mkfifo((Dir() + "fifo.ov2").c_str(), 0600), 0);  // refused at once, not waited on
  // The folder itself, a missing name and the fifo each fail at opening and give the same single
  // message.
  for (const std::string& path : {Dir(), Dir() + "missing.ov2", Dir() + "fifo.ov2"}) {
    fake.ClearRecords();
    Open(path);
    EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка при открытии файла"}) << path;
    EXPECT_EQ(Lines(), lines);
  }
  // Cancelling the dialog does nothing at all.
  fake.ClearRecords();
  // No name is queued, so the dialog is cancelled.
  Form().mnuFileOpenClick();
  EXPECT_TRUE(fake.Messages.empty());
}

TEST_F(FilesTest, AReadOnlyFileOpens) {
  AddThree();
  SaveAs(Dir() + "ro.ov2");
  // With mode 0444 the file can only be read, so Open must succeed without asking for write
  // access.
  ASSERT_EQ(::chmod((Dir() + "ro.ov2").c_str(), 0444), 0);
  Form().mnuFileNewClick();
  fake.ClearRecords();
  Open(Dir() + "ro.ov2");
  EXPECT_TRUE(fake.Messages.empty());
  EXPECT_EQ(View().FuncCount, 3);
}

TEST_F(FilesTest, AStoredTextThatDoesNotParseIsListedButNotDrawn) {
  // The set is written with the writer directly, bypassing the parser, so a text that does not
  // parse can be stored.
  TFuncSet set = FuncSetOfView(View());
  TFuncSetEntry e;
  e.Expression = "2++x";
  e.IfLines = true;
  e.GraphColor = 0x0000FF;
  set.Funcs.push_back(e);
  // A return value of 0 from the writer means success, here and in the other tests.
  ASSERT_EQ(WriteFuncSetFile(Dir() + "odd.ov2", set, plat::TargetName::Fixed), 0);
  Open(Dir() + "odd.ov2");
  EXPECT_TRUE(fake.Messages.empty());
  EXPECT_TRUE(fake.Exceptions.empty());
  ASSERT_EQ(View().FuncCount, 1);
  EXPECT_EQ(Line(0), plat::FromCp1251(Func(0).Expression));
  const QImage& pic = Form().Image->Picture().Image();
  // Every pixel is checked, so no part of the graph in its distinct colour may appear anywhere.
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) ASSERT_NE(Pixel(x, y), 0x0000FFu) << x << "," << y;
}

TEST_F(FilesTest, AFailedSaveKeepsThePreviousFileAndSaysSo) {
  AddThree();
  const std::string target = UnwritableFile(Dir(), ".ov2");
  SaveAs(target);
  EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка при сохранении файла"});
  EXPECT_EQ(ReadAll(target), "previous");
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

// A folder the user may not write, as a plain user (the superuser may write
// any folder): a file there that he may not write is kept and a new one is
// not made, each with the save error; one that he may write is written in
// place, as an editor writes it.
TEST_F(FilesTest, SavingIntoAReadOnlyFolderKeepsThePreviousFile) {
  AddThree();
  // The folder and both files are set up before the mode change, because once the folder is 0555
  // nothing new can be made in it.
  const orv_test::ScratchFolder scratch(orv_test::ScratchFolder::ForOthers);
  const std::string sub = scratch.File("ro/");
  fs::create_directory(sub);
  WriteAll(sub + "set.ov2", "previous");
  WriteAll(sub + "open.ov2", "previous");
  ASSERT_EQ(::chmod((sub + "set.ov2").c_str(), 0444), 0);
  ASSERT_EQ(::chmod((sub + "open.ov2").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
  const std::vector<std::string> refused(2, "Ошибка при сохранении файла");
  // The lambda runs as a plain user and reports whether both refusals came as exactly two save
  // errors and the writable file saved with no message; its checks sit inside it because its
  // result is all that comes back.
  EXPECT_TRUE(orv_test::AsPlainUser([&] {
    SaveAs(sub + "set.ov2");
    SaveAs(sub + "new.ov2");
    if (PlainMessages() != refused) return false;
    fake.ClearRecords();
    SaveAs(sub + "open.ov2");
    return fake.Messages.empty();
  }));
  EXPECT_EQ(ReadAll(sub + "set.ov2"), "previous");
  // The writable file now holds the full encoding, written into the existing file since no new one
  // can be made in the folder.
  EXPECT_EQ(ReadAll(sub + "open.ov2"), EncodeFuncSet(FuncSetOfView(View())));
  // Only the two planted files remain, so the refused "new.ov2" was not created and nothing else
  // was left.
  EXPECT_EQ(scratch.Names("ro"), (std::set<std::string>{"set.ov2", "open.ov2"}));
}

// Formulas of 255 and 300 characters typed into the new-function dialog
// (the long number is one node, so both parse): the list keeps and draws
// both, and no file ever holds the long one cut.
TEST_F(FilesTest, AFormulaLongerThan255CharactersIsNeverStoredCut) {
  // LongFormula(255) is "x+" followed by 253 ones, 255 characters in all, the longest text the
  // file field holds.
  const std::string fits = LongFormula(255);
  Add("x^2");
  Add(fits);
  Add(LongFormula(300));
  ASSERT_EQ(View().FuncCount, 3);
  ASSERT_EQ(Func(1).Expression, fits);  // its prepared form is the same text
  // The third function in the list is the 300-character one, hence "№ 3" in the reason.
  const std::string reason = "формула функции № 3 в списке длиннее 255 символов — больше в файле функций не помещается";

  // Save refuses before a name is asked for.
  SaveAs(Dir() + "set");
  // The whole reason is shown, and no file dialog ever opens.
  EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка при сохранении файла: " + reason + "."});
  EXPECT_TRUE(fake.FileDialogs.empty());
  EXPECT_FALSE(fs::exists(Dir() + "set.ov2"));

  // Closing keeps the others in "last.ov2" and asks; No keeps the window.
  ProgramDir = Dir();
  fake.ClearRecords();
  // The queued answer No keeps the window open after the close question.
  fake.MessageAnswers.push_back(plat::mrNo);
  Form().close();
  EXPECT_TRUE(Form().isVisible());
  // The two texts that fit are stored whole; the one that is too long is left out, not cut.
  EXPECT_EQ(StoredTexts(Dir() + "last.ov2"), (std::vector<std::string>{"x^2", fits}));
  ASSERT_EQ(fake.Messages.size(), 1u);
  EXPECT_EQ(fake.Messages[0].Text,
            "В файл «" + Dir() + "last.ov2» записаны не все функции: " + reason + ". Закрыть программу?");
  // No is the default button, so pressing Enter keeps the program open.
  EXPECT_EQ(fake.Messages[0].DefaultButton, plat::mbNo);

  // Without it, 255 characters save and close whole, with no question.
  Form().mnuFunctionDeleteClick();  // the new line is the selected one
  ASSERT_EQ(View().FuncCount, 2);
  fake.ClearRecords();
  SaveAs(Dir() + "set");
  EXPECT_TRUE(fake.Messages.empty());
  EXPECT_EQ(StoredTexts(Dir() + "set.ov2"), (std::vector<std::string>{"x^2", fits}));
  // Removing the earlier file ensures that the "last.ov2" read below was written by this second
  // close.
  fs::remove(Dir() + "last.ov2");
  Form().close();
  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(fake.Messages.empty());
  EXPECT_EQ(StoredTexts(Dir() + "last.ov2"), (std::vector<std::string>{"x^2", fits}));
}

// With every listed formula too long no function can be stored, and a set
// of none is no file: "last.ov2" is not made, one from an earlier session
// keeps its bytes. The close says so and asks; No keeps the window and its
// list, Yes closes.
TEST_F(FilesTest, ClosingWithEveryFormulaTooLongWritesNothingAndAsks) {
  // Both texts are over 255 characters (256 and 300), so no function can be stored.
  const std::vector<std::string> texts{LongFormula(256), LongFormula(300)};
  for (const std::string& t : texts) Add(t);
  ASSERT_EQ(View().FuncCount, 2);
  ASSERT_EQ(Func(0).Expression, texts[0]);
  ASSERT_EQ(Func(1).Expression, texts[1]);
  const std::vector<QString> lines = Lines();
  ProgramDir = Dir();
  const std::string last = Dir() + "last.ov2";
  fake.ClearRecords();
  // Three answers for three closes: the first No keeps the window, the second No keeps it again,
  // and Yes finally closes.
  fake.MessageAnswers = {plat::mrNo, plat::mrNo, plat::mrYes};
  Form().close();
  EXPECT_FALSE(fs::exists(last));

  // An earlier session's "last.ov2" holding one fitting function, made to check that a close with
  // nothing to store leaves its bytes alone.
  TFuncSet earlier = FuncSetOfView(View());
  earlier.Funcs.resize(1);
  earlier.Funcs[0].Expression = "sin(x)";
  ASSERT_EQ(WriteFuncSetFile(last, earlier, plat::TargetName::Fixed), 0);
  const std::string previous = ReadAll(last);
  Form().close();
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Lines(), lines);
  EXPECT_EQ(View().FuncCount, 2);
  EXPECT_EQ(ReadAll(last), previous);
  // Only the second and third closes are counted here; the close at 432 also asked, so with this
  // one there are two questions so far.
  ASSERT_EQ(fake.Messages.size(), 2u);
  for (const auto& m : fake.Messages) {
    // Both offending numbers are listed as "№ 1 и 2"; each question has the same text.
    EXPECT_EQ(m.Text, "Файл «" + last +
                          "» не записан: формулы функций № 1 и 2 в списке длиннее 255 символов — больше в файле "
                          "функций не помещается. Закрыть программу без сохранения?");
    EXPECT_EQ(m.Kind, plat::MsgKind::Confirmation);
    EXPECT_EQ(m.Buttons, plat::mbYes | plat::mbNo);
    EXPECT_EQ(m.DefaultButton, plat::mbNo);
  }

  Form().close();
  EXPECT_FALSE(Form().isVisible());
  // The third close answered Yes, adding one question to make three, and the window is gone.
  EXPECT_EQ(fake.Messages.size(), 3u);
  EXPECT_EQ(ReadAll(last), previous);
  // The folder still holds only the earlier "last.ov2".
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
  EXPECT_TRUE(fake.Exceptions.empty());
}

// The writer itself refuses a text one character too long for its field,
// whoever calls it: the file already there keeps its bytes and no new one
// appears. Exactly 255 characters are written whole.
TEST_F(FilesTest, TheSetWriterRefusesATextTooLongForItsField) {
  TFuncSet set = FuncSetOfView(View());
  set.Funcs.resize(2);
  set.Funcs[0].Expression = "x^2";
  set.Funcs[1].Expression = LongFormula(256);
  const std::string kept = Dir() + "kept.ov2";
  WriteAll(kept, "previous");
  // Both target kinds and both an existing and a new path throw, so the length check comes before
  // any file is touched.
  for (const plat::TargetName name : {plat::TargetName::Fixed, plat::TargetName::Chosen}) {
    EXPECT_THROW(WriteFuncSetFile(kept, set, name), std::length_error);
    EXPECT_THROW(WriteFuncSetFile(Dir() + "new.ov2", set, name), std::length_error);
  }
  EXPECT_EQ(ReadAll(kept), "previous");
  // Only "kept.ov2" remains: no new file and no leftover from the refused writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);

  // One character shorter, the same set is accepted and read back whole.
  set.Funcs[1].Expression = LongFormula(255);
  ASSERT_EQ(WriteFuncSetFile(kept, set, plat::TargetName::Fixed), 0);
  EXPECT_EQ(StoredTexts(kept), (std::vector<std::string>{"x^2", LongFormula(255)}));
}

TEST_F(FilesTest, SaveIsRefusedWithNothingListed) {
  // With no functions listed the command stops before the dialog, and no file is made.
  SaveAs(Dir() + "empty");
  EXPECT_FALSE(fs::exists(Dir() + "empty.ov2"));
  EXPECT_TRUE(fake.FileDialogs.empty());
}

// ---------------------------------------------------------------- closing

TEST_F(FilesTest, ClosingWithAnEmptyListWritesNothing) {
  // With nothing listed, closing neither writes "last.ov2" nor asks anything.
  ProgramDir = Dir();
  Form().mnuFileExit->trigger();
  EXPECT_FALSE(Form().isVisible());
  EXPECT_FALSE(fs::exists(Dir() + "last.ov2"));
}

TEST_F(FilesTest, ClosingSavesTheListToLastOv2InTheProgramFolder) {
  AddThree();
  ProgramDir = Dir();
  Form().mnuFileExit->trigger();
  EXPECT_FALSE(Form().isVisible());
  const std::string last = ReadAll(Dir() + "last.ov2");
  // The file made on closing has the same bytes as the writer's encoding of the list: 3 × 376 =
  // 1128.
  EXPECT_EQ(last, EncodeFuncSet(FuncSetOfView(View())));
  EXPECT_EQ(last.size(), 3u * 376u);
}

// A program folder where "last.ov2" can never be written must not trap the
// user: the close asks, No keeps the window and its list, Yes closes.
TEST_F(FilesTest, AFailedSaveOnClosingAsksWhetherToCloseWithoutSaving) {
  AddThree();
  ProgramDir = Dir();
  // A folder named "last.ov2" makes every write of that file fail, with EISDIR.
  fs::create_directory(Dir() + "last.ov2");
  // No is consumed by the first close and Yes by the second.
  fake.MessageAnswers = {plat::mrNo, plat::mrYes};
  Form().close();
  EXPECT_TRUE(Form().isVisible());
  // The list still shows the texts as typed, so nothing was reloaded or cleared.
  EXPECT_EQ(Lines(), (std::vector<QString>{"2X", "sin(x)", "x^2"}));
  ASSERT_EQ(fake.Messages.size(), 1u);
  // The text is the write-error text for that path and error code, followed by the question.
  EXPECT_EQ(fake.Messages[0].Text,
            plat::WriteErrorText(Dir() + "last.ov2", EISDIR) + " Закрыть программу без сохранения?");
  EXPECT_EQ(fake.Messages[0].Kind, plat::MsgKind::Confirmation);
  EXPECT_EQ(fake.Messages[0].Buttons, plat::mbYes | plat::mbNo);
  Form().close();
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(fake.Messages.size(), 2u);
  // Closing without saving leaves the folder in the way untouched.
  EXPECT_TRUE(fs::is_directory(Dir() + "last.ov2"));
  EXPECT_TRUE(fake.Exceptions.empty());
}

TEST_F(FilesTest, OnceTheFolderCanBeWrittenClosingSaves) {
  AddThree();
  // The subfolder does not exist yet, so the first write fails for lack of a folder.
  ProgramDir = Dir() + "gone/";
  fake.MessageAnswers.push_back(plat::mrNo);
  Form().close();
  EXPECT_TRUE(Form().isVisible());
  ASSERT_EQ(fake.Messages.size(), 1u);
  EXPECT_EQ(fake.Messages[0].Text, "Не удалось записать файл «" + Dir() +
                                       "gone/last.ov2»: такой папки нет. Закрыть программу без сохранения?");

  // Once the folder exists the close saves and shuts without a question; no second answer is
  // queued.
  fs::create_directory(Dir() + "gone");
  Form().close();
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(fs::file_size(Dir() + "gone/last.ov2"), 3u * 376u);
}

// ---------------------------------------------------------------- New

TEST_F(FilesTest, NewEmptiesTheListAndStartsAFreshViewFromScreenSet) {
  AddThree();
  const plat::TColor colour = Func(0).GraphColor;
  // Scale and background are moved away from the screen settings, so New is seen to reset them.
  View().Xm = 0.5L;
  View().BkColor = 0x000000;
  Form().mnuFileNew->trigger();
  EXPECT_EQ(View().FuncCount, 0);
  EXPECT_EQ(Form().lbxFunctions->count(), 0);
  EXPECT_FALSE(Form().tbSaveFile->isEnabled());
  EXPECT_FALSE(Form().mnuFileSaveAs->isEnabled());
  EXPECT_FALSE(Form().txtFunction->isEnabled());
  EXPECT_EQ(Form().txtFunction->text(), "");
  EXPECT_EQ(Panel(4), "Функций: 0");
  objScreen expected;
  // The expected view is loaded the same way for the picture's current size, so StartX is compared
  // for the same dimensions.
  LoadScreenSettings(expected, Form().Image->width(), Form().Image->height());
  EXPECT_EQ(View().Xm, expected.Xm);
  EXPECT_EQ(View().BkColor, expected.BkColor);
  EXPECT_EQ(View().StartX, expected.StartX);
  EXPECT_EQ(Pixel(1, 1), expected.BkColor);
  const QImage& pic = Form().Image->Picture().Image();
  // Every other pixel in each direction, a quarter of the picture, is checked for the old graph
  // colour.
  for (int y = 0; y < pic.height(); y += 2)
    for (int x = 0; x < pic.width(); x += 2) ASSERT_NE(Pixel(x, y), colour) << x << "," << y;
  EXPECT_TRUE(fake.Messages.empty());
}

// ---------------------------------------------------------------- extensions

TEST(FileExtension, AppendedUnlessTheLastFourBytesMatchExactly) {
  // The comparison is case-sensitive on the last four bytes: "a.OV2" gets ".ov2" appended, "ov2"
  // is too short to match, and "" becomes ".ov2".
  const std::pair<const char*, const char*> ov2[] = {
      {"a", "a.ov2"},           {"a.ov2", "a.ov2"},   {"a.OV2", "a.OV2.ov2"}, {"ov2", "ov2.ov2"},
      {"", ".ov2"},             {"a.ov2.txt", "a.ov2.txt.ov2"}, {"/d/функции", "/d/функции.ov2"},
  };
  for (const auto& c : ov2) EXPECT_EQ(WithExtension(c.first, ".ov2"), c.second) << c.first;
  const std::pair<const char*, const char*> bmp[] = {
      {"pic", "pic.bmp"}, {"pic.bmp", "pic.bmp"}, {"pic.BMP", "pic.BMP.bmp"}, {"bmp", "bmp.bmp"},
  };
  for (const auto& c : bmp) EXPECT_EQ(WithExtension(c.first, ".bmp"), c.second) << c.first;
}

TEST_F(FilesTest, TheCommandsApplyTheExtensionRules) {
  AddThree();
  // Save applies the rule, so "A.OV2" becomes "A.OV2.ov2" while "b.ov2" is kept as it is.
  SaveAs(Dir() + "A.OV2");
  EXPECT_TRUE(fs::exists(Dir() + "A.OV2.ov2"));
  SaveAs(Dir() + "b.ov2");
  EXPECT_TRUE(fs::exists(Dir() + "b.ov2"));
  EXPECT_FALSE(fs::exists(Dir() + "b.ov2.ov2"));
  // Open takes the name as it is.
  fs::rename(Dir() + "b.ov2", Dir() + "plain");
  Form().mnuFileNewClick();
  // The renamed file has no extension and still opens, since Open does not append one.
  Open(Dir() + "plain");
  EXPECT_EQ(View().FuncCount, 3);
  fake.FileNames.push_back(Dir() + "P.BMP");
  Form().mnuFileSaveImageClick();
  EXPECT_TRUE(fs::exists(Dir() + "P.BMP.bmp"));
}

// ---------------------------------------------------------------- picture

TEST_F(FilesTest, TheExportedBitmapHoldsThePicture) {
  AddThree();
  fake.FileNames.push_back(Dir() + "plot");
  Form().mnuFileSaveImage->trigger();
  EXPECT_TRUE(fake.Messages.empty());
  ASSERT_EQ(fake.FileDialogs.size(), 1u);
  EXPECT_EQ(fake.FileDialogs[0].Request.Title, "Сохранение изображения");
  EXPECT_EQ(fake.FileDialogs[0].Request.Filter, "Bitmaps (*.bmp)|*.bmp");
  const std::string bytes = ReadAll(Dir() + "plot.bmp");
  // 54 bytes is the 14-byte file header plus the 40-byte info header of a BMP.
  ASSERT_GE(bytes.size(), 54u);
  // Offset 28 is the bit count in the info header; 24 means no alpha channel.
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(Dir() + "plot.bmp"), "BMP"));
  const QImage& pic = Form().Image->Picture().Image();
  ASSERT_EQ(saved.size(), pic.size());
  ASSERT_EQ(saved.size(), Form().Image->size());
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x)
      ASSERT_EQ(saved.pixel(x, y) & 0xFFFFFFu, pic.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
}

TEST_F(FilesTest, AFailedExportKeepsThePreviousFileAndSaysSo) {
  const std::string target = UnwritableFile(Dir(), ".bmp");
  fake.FileNames.push_back(target);
  Form().mnuFileSaveImageClick();
  EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка сохранения изображения"});
  EXPECT_EQ(ReadAll(target), "previous");
  fake.ClearRecords();
  // A path into folders that do not exist gives the same export message.
  fake.FileNames.push_back(Dir() + "no/such/folder/pic.bmp");
  Form().mnuFileSaveImageClick();
  EXPECT_EQ(PlainMessages(), std::vector<std::string>{"Ошибка сохранения изображения"});
}

// ---------------------------------------------------------------- tools

namespace {

// For each tool: its class name, its menu action and toolbar button as pointers to members of
// TGeneralForm, and a function that fetches the tool's combo box.
struct HandOverTool {
  const char* className;
  QAction* TGeneralForm::*menu;
  QToolButton* TGeneralForm::*button;
  QComboBox* (*box)();
};

// The five tools that receive the function list and the selected line.
const HandOverTool HandOverTools[] = {
    {"TProizForm", &TGeneralForm::mnuUtilProiz, &TGeneralForm::tbProiz, [] { return ProizForm->txtFunction; }},
    {"TKasatForm", &TGeneralForm::mnuUtilKasat, &TGeneralForm::tbKas, [] { return KasatForm->txtFunction; }},
    {"TNormalForm", &TGeneralForm::mnuUtilNormal, &TGeneralForm::tbNormal, [] { return NormalForm->txtFunction; }},
    {"TIntegralForm", &TGeneralForm::mnuUtilIntegral, &TGeneralForm::tbIntegral,
     [] { return IntegralForm->txtFunction; }},
    {"TTableForm", &TGeneralForm::mnuUtilPeresech, &TGeneralForm::tbTable, [] { return TableForm->txtFunction; }},
};

// The items and current text of a tool's box as seen when its dialog opens.
struct BoxSeen {
  QStringList items;
  QString text;
};

}  // namespace

class ToolsTest : public FilesTest {
 protected:
  // Runs `start` and records the tool's box as the tool finds it on opening.
  BoxSeen OpenTool(const HandOverTool& t, const std::function<void()>& start) {
    BoxSeen seen;
    // The hook fires in place of the real modal loop; it copies the box as the tool left it on
    // opening, then rejects so that exec returns at once.
    fake.ShowDialogs = false;
    fake.OnExecModal = [&seen, &t](QDialog* d) {
      QComboBox* box = t.box();
      for (int i = 0; i < box->count(); ++i) seen.items << box->itemText(i);
      seen.text = box->currentText();
      d->reject();
      return d->result();
    };
    start();
    // The hook captures `seen` and `t` by reference, so it is cleared before they go out of scope.
    fake.OnExecModal = nullptr;
    return seen;
  }
};

TEST_F(ToolsTest, EachToolGetsTheListAndTheSelectedLine) {
  AddThree();
  const QStringList lines = {Line(0), Line(1), Line(2)};
  for (const HandOverTool& t : HandOverTools) {
    for (bool viaButton : {false, true}) {
      fake.ClearRecords();
      // The box is emptied first so that the items seen can only come from the hand-over of this
      // round.
      t.box()->clear();
      const BoxSeen seen = OpenTool(t, [&] {
        if (viaButton) (Form().*t.button)->click();
        else (Form().*t.menu)->trigger();
      });
      EXPECT_EQ(seen.items, lines) << t.className;
      // Line(1) is the row that AddThree selects.
      EXPECT_EQ(seen.text, Line(1)) << t.className;
      ASSERT_EQ(fake.Dialogs.size(), 1u) << t.className;
      EXPECT_EQ(fake.Dialogs[0].ClassName, t.className);
    }
  }
}

TEST_F(ToolsTest, WithNoFunctionTheToolsListIsEmptyAndItsTextStays) {
  for (const HandOverTool& t : HandOverTools) {
    fake.ClearRecords();
    // An old item and typed text are set first: with no functions the items are replaced by none
    // while the typed text "x^3" stays.
    t.box()->addItem("old line");
    t.box()->setEditText("x^3");
    const BoxSeen seen = OpenTool(t, [&] { (Form().*t.menu)->trigger(); });
    EXPECT_TRUE(seen.items.isEmpty()) << t.className;
    EXPECT_EQ(seen.text, "x^3") << t.className;
    ASSERT_EQ(fake.Dialogs.size(), 1u) << t.className;
  }
}

TEST_F(ToolsTest, TheOtherToolsAndTheAboutWindowOpenModally) {
  const std::tuple<QAction* TGeneralForm::*, QToolButton* TGeneralForm::*, const char*> windows[] = {
      {&TGeneralForm::mnuUtilLine, &TGeneralForm::tbLine, "TLineForm"},
      {&TGeneralForm::N7, &TGeneralForm::tbParabola, "TParabolaForm"},
      {&TGeneralForm::mnuUtilUravn, &TGeneralForm::tbUravn, "TUravnForm"},
      {&TGeneralForm::mnuHelpAbout, nullptr, "TAboutForm"},
  };
  fake.ShowDialogs = false;
  for (const auto& w : windows) {
    fake.ClearRecords();
    (Form().*std::get<0>(w))->trigger();
    if (std::get<1>(w) != nullptr) (Form().*std::get<1>(w))->click();
    // The about window has no toolbar button, so it opens once; each of the others opens twice,
    // from the menu and from the button.
    const std::size_t expected = std::get<1>(w) != nullptr ? 2 : 1;
    ASSERT_EQ(fake.Dialogs.size(), expected) << std::get<2>(w);
    for (const auto& d : fake.Dialogs) EXPECT_EQ(d.ClassName, std::get<2>(w));
  }
}

// ---------------------------------------------------------------- help and about

TEST_F(FilesTest, HelpOpensThePageInTheProgramFolderWithoutTheAboutWindow) {
  fake.ClearRecords();
  // Help is looked for under ProgramDir, so "/prog/" gives "/prog/help/help.htm".
  ProgramDir = "/prog/";
  Form().mnuHelpHelp->trigger();
  ASSERT_EQ(fake.HelpCalls.size(), 1u);
  EXPECT_EQ(fake.HelpCalls[0].File, "/prog/help/help.htm");
  EXPECT_EQ(fake.HelpCalls[0].Command, plat::HelpCommand::Contents);
  EXPECT_TRUE(fake.Dialogs.empty());
  EXPECT_TRUE(fake.Urls.empty());
  EXPECT_EQ(Form().mnuHelpHelp->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(FilesTest, TheHelpWindowClosesWithEscAndCtrlW) {
  // Real services are used instead of the fake, so the actual help window opens.
  plat::QtServices qt;  // the help opens in the program's own help window
  plat::ScopedServices use(qt);
  ProgramDir = plat::ExeDir();
  plat::THelpWindow* w = plat::HelpWindow();
  for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_W), QKeyCombination(Qt::Key_Escape)}) {
    Form().mnuHelpHelp->trigger();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->Browser->source().toLocalFile().toStdString(), plat::ExeDir() + "help/help.htm");
    // Keys sent before the window is active could go to another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));  // the user presses the keys once it is in front
    QTest::keyClick(w->Browser, keys.key(), keys.keyboardModifiers());
    EXPECT_FALSE(w->isVisible()) << QKeySequence(keys).toString().toStdString();
    // Hiding again resets the window for the next key combination, whatever the last check found.
    w->hide();
  }
}

TEST_F(FilesTest, TheDeliveredHelpPageDescribesEveryMenu) {
  // The page is searched as raw bytes, so each caption must appear in the same encoding as this
  // source.
  const std::string page = ReadAll(plat::ExeDir() + "help/help.htm");
  ASSERT_FALSE(page.empty());
  for (const char* caption : {"Файл", "Функция", "Экран", "Утилиты", "Помощь", "Производная",
                              "Уравнение касательной", "Уравнение нормали", "Определенный интеграл",
                              "Таблица значений", "Уравнение прямой по двум точкам",
                              "Уравнение параболы по трем точкам", "Решение квадратных уравнений",
                              "Сохранить изображение", "last.ov2"})
    EXPECT_NE(page.find(caption), std::string::npos) << caption;
}

TEST_F(FilesTest, AboutWindowLinksGoToTheDesktop) {
  TAboutForm& about = *AboutForm;
  EXPECT_EQ(about.windowTitle(), "О программе Orvanta");
  EXPECT_EQ(about.Image1->pixmap().size(), QSize(225, 57));
  EXPECT_EQ(about.SpeedButton1->toolTip(), "Идти на домашнюю страницу Orvanta");
  EXPECT_EQ(about.Label2->text(), "Домашняя страница Orvanta");
  EXPECT_EQ(about.Button1->text(), "Закрыть");

  about.show();
  // The label, the button and the mail label each ask the desktop to open a link, recorded in this
  // order.
  QTest::mouseClick(about.Label2, Qt::LeftButton);
  about.SpeedButton1->click();
  QTest::mouseClick(about.Label3, Qt::LeftButton);
  ASSERT_EQ(fake.Urls.size(), 3u);
  EXPECT_EQ(fake.Urls[0], OrvantaHomePage);
  EXPECT_EQ(fake.Urls[1], OrvantaHomePage);
  const std::string& mail = fake.Urls[2];
  // The third link must start with "mailto:" and end with the subject parameter.
  EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
  EXPECT_NE(mail.find('<'), std::string::npos);
  EXPECT_TRUE(mail.ends_with("?Subject=вопрос")) << mail;
  EXPECT_TRUE(fake.Exceptions.empty());

  // A link the desktop cannot open: the default error box, the window stays.
  fake.OpenUrlResult = false;
  QTest::mouseClick(about.Label3, Qt::LeftButton);
  ASSERT_EQ(fake.Exceptions.size(), 1u);
  EXPECT_NE(fake.Exceptions[0].find("orvanta@example.org"), std::string::npos) << fake.Exceptions[0];
  EXPECT_TRUE(about.isVisible());
  // The close button hides the window.
  about.Button1->click();
  EXPECT_FALSE(about.isVisible());
}
