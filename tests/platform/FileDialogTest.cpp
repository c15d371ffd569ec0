// File dialogs open where the last one for their kind of file was accepted,
// and Qt's dialog comes up in Russian with columns wide enough for their texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include "../common/ModalUser.h"
#include "platform/qt/FakeServices.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/Translations.h"

using namespace plat;

namespace {

// Types a file name as a user would. selectFile() leaves the name box alone
// while it has the focus, which a busy machine may give it first.
void TypeFileName(QFileDialog* dlg, const QString& folder, const QString& name) {
  dlg->setDirectory(folder);
  dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
}

TFileDialog FunctionSets() {
  TFileDialog d;
  d.Filter = "Файлы функций (*.ov2)|*.ov2|Все файлы|*.*";
  return d;
}

}  // namespace

TEST(FileDialogFolders, EachKindOpensWhereItsLastDialogWasAccepted) {
  ForgetFileDialogFolders();
  FakeServices fake;
  ScopedServices use(fake);
  TFileDialog save = FunctionSets(), open = FunctionSets(), picture;
  picture.DefaultExt = "bmp";
  picture.Filter = "Рисунок|*.bmp";

  // The first of a kind opens in the program folder; a cancelled or
  // folderless answer changes nothing.
  fake.FileNames = {std::nullopt, std::string("plain"), std::string("/data/sets/a.ov2")};
  EXPECT_FALSE(Services().ExecuteSaveDialog(nullptr, save));
  EXPECT_TRUE(Services().ExecuteSaveDialog(nullptr, save));
  EXPECT_TRUE(Services().ExecuteSaveDialog(nullptr, save));
  // Opening a function set starts where one was saved; pictures are another kind.
  EXPECT_FALSE(Services().ExecuteOpenDialog(nullptr, open));
  EXPECT_FALSE(Services().ExecuteSaveDialog(nullptr, picture));
  ASSERT_EQ(fake.FileDialogs.size(), 5u);
  EXPECT_EQ(fake.FileDialogs[0].Request.InitialDir, ExeDir());
  EXPECT_EQ(fake.FileDialogs[1].Request.InitialDir, ExeDir());
  EXPECT_EQ(fake.FileDialogs[2].Request.InitialDir, ExeDir());
  EXPECT_EQ(fake.FileDialogs[3].Request.InitialDir, "/data/sets/");
  EXPECT_EQ(fake.FileDialogs[4].Request.InitialDir, ExeDir());

  // A caller's own starting folder counts only until the kind has one.
  TFileDialog table;
  table.Filter = "Текст|*.TXT";
  table.InitialDir = "/start/";
  fake.FileNames = {std::string("/tables/t.txt"), std::nullopt};
  EXPECT_TRUE(Services().ExecuteSaveDialog(nullptr, table));
  EXPECT_FALSE(Services().ExecuteSaveDialog(nullptr, table));
  EXPECT_EQ(fake.FileDialogs[5].Request.InitialDir, "/start/");
  EXPECT_EQ(fake.FileDialogs[6].Request.InitialDir, "/tables/");
  ForgetFileDialogFolders();
}

TEST(QtFileDialog, IsRussianRoomyAndOpensWhereTheLastOfItsKindWasAccepted) {
  ForgetFileDialogFolders();
  ASSERT_TRUE(LoadQtTranslations());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("Папка с графиками"));
  QtServices qt;
  QString openedIn;
  QStringList headings, folderRow, labels, buttons;
  QStringList narrow;  // "column: text" for every text wider than its column
  // Checked once the folder, read in the background, is listed.
  orv_test::ModalUser user([&]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dlg ? dlg->findChild<QTreeView*>("treeView") : nullptr;
    if (view == nullptr) return "the save dialog";
    if (view->model()->rowCount(view->rootIndex()) == 0) return "the folder listed in the save dialog";
    openedIn = dlg->directory().absolutePath();
    QAbstractItemModel* model = view->model();
    QHeaderView* header = view->header();
    const QFontMetrics hfm(header->font()), fm(view->font());
    for (int c = 0; c < 4; ++c) {
      const QString h = model->headerData(c, Qt::Horizontal).toString();
      headings << h;
      if (header->sectionSize(c) < hfm.horizontalAdvance(h)) narrow << h + ": " + h;
      for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        const QString text = model->index(r, c, view->rootIndex()).data().toString();
        if (r == 0) folderRow << text;
        if (header->sectionSize(c) < fm.horizontalAdvance(text) + view->iconSize().width() * (c == 0))
          narrow << h + ": " + text;
      }
    }
    for (auto* l : dlg->findChildren<QLabel*>())
      if (!l->text().isEmpty()) labels << l->text().remove('&');
    for (auto* box : dlg->findChildren<QDialogButtonBox*>())
      for (auto* b : box->buttons()) buttons << b->text().remove('&');
    TypeFileName(dlg, dir.path(), "plot.ov2");
    static_cast<QDialog*>(dlg)->accept();
    return nullptr;
  });
  TFileDialog d = FunctionSets();
  d.Title = "Сохранение функций";
  d.InitialDir = dir.path().toStdString();
  ASSERT_TRUE(qt.ExecuteSaveDialog(nullptr, d));
  EXPECT_EQ(openedIn, dir.path());
  EXPECT_EQ(headings, (QStringList{"Имя", "Размер", "Тип", "Дата изменения"}));
  ASSERT_EQ(folderRow.size(), 4);
  EXPECT_EQ(folderRow[0], "Папка с графиками");
  EXPECT_EQ(folderRow[2], "Папка");
  EXPECT_TRUE(narrow.isEmpty()) << narrow.join(", ").toStdString();
  EXPECT_TRUE(labels.contains("Перейти к:")) << labels.join(", ").toStdString();
  EXPECT_TRUE(labels.contains("Имя файла:")) << labels.join(", ").toStdString();
  EXPECT_TRUE(labels.contains("Типы файлов:")) << labels.join(", ").toStdString();
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{"Отмена", "Сохранить"}));

  // The next dialog for function sets opens where this one was accepted.
  const QString sub = QDir(dir.path()).filePath("Папка с графиками");
  orv_test::ModalUser saver([&]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return "the second save dialog";
    openedIn = dlg->directory().absolutePath();
    TypeFileName(dlg, sub, "b.ov2");
    static_cast<QDialog*>(dlg)->accept();
    return nullptr;
  });
  TFileDialog open = FunctionSets();
  ASSERT_TRUE(qt.ExecuteSaveDialog(nullptr, open));
  EXPECT_EQ(openedIn, dir.path());
  orv_test::ModalUser opener([&]() -> const char* {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return "the open dialog";
    openedIn = dlg->directory().absolutePath();
    dlg->reject();
    return nullptr;
  });
  EXPECT_FALSE(qt.ExecuteOpenDialog(nullptr, open));
  EXPECT_EQ(openedIn, sub);
  ForgetFileDialogFolders();
}

// A caller that asks for it (the PDF printer) gets Qt's question before an
// existing file is replaced: in Russian, with "Нет" as the default, back to
// the dialog on "Нет", the file on "Да". Other save dialogs replace without
// a question.
TEST(QtFileDialog, AsksBeforeReplacingAFileOnlyWhenTheCallerWantsIt) {
  ForgetFileDialogFolders();
  ASSERT_TRUE(LoadQtTranslations());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile old(dir.filePath("page.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  QtServices qt;
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "replaced without a question");
    QStringList questions, buttons;
    QString defaultButton;
    int typed = 0;
    orv_test::ModalUser user([&]() -> const char* {
      QWidget* front = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(front)) {
        if (questions.size() == typed) return "the save dialog back in front";
        questions << box->text();
        buttons.clear();
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        defaultButton = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
        const QString answer = QString::fromUtf8(questions.size() == 1 ? "Нет" : "Да");
        for (QAbstractButton* b : box->buttons())
          if (b->text().remove('&') == answer) {
            b->click();
            break;
          }
        return questions.size() == 1 ? "the save dialog back in front" : nullptr;
      }
      auto* dlg = qobject_cast<QFileDialog*>(front);
      if (!dlg) return "the save dialog";
      if (typed > questions.size()) return confirm ? "the question" : nullptr;
      ++typed;
      TypeFileName(dlg, dir.path(), "page");  // the default extension makes it "page.pdf"
      static_cast<QDialog*>(dlg)->accept();
      return "the question";
    });
    TFileDialog d;
    d.Filter = "Документ PDF (*.pdf)|*.pdf";
    d.DefaultExt = "pdf";
    d.ConfirmOverwrite = confirm;
    ASSERT_TRUE(qt.ExecuteSaveDialog(nullptr, d));
    EXPECT_EQ(d.FileName, dir.filePath("page.pdf").toStdString());
    if (!confirm) {
      EXPECT_EQ(typed, 1);
      EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
      continue;
    }
    EXPECT_EQ(typed, 2);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains("page.pdf")) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QString::fromUtf8("уже существует"))) << questions[0].toStdString();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
    EXPECT_EQ(defaultButton, QString::fromUtf8("Нет"));
  }
  ForgetFileDialogFolders();
}
