/*
 * Builds the about window: a banner group with a home-page button, a centred multi-line
 * description, a credit line, two link labels and a close button. The home button and the page
 * link both go through Label2Click, and the mail link through Label3Click; each calls
 * TWebBrowser::Navigate. Navigate sends web and mail addresses to the platform's URL opener and
 * any other text to the help contents. TLinkLabel runs its OnClick only when a left-button release
 * lands inside the label.
 */
#include "orvanta/tools/AboutFormUnit.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QToolButton>
#include <cctype>
#include <stdexcept>

#include "orvanta/controls/JpegImage.h"
#include "platform/qt/Services.h"

TAboutForm* AboutForm = nullptr;

const char* const OrvantaHomePage = "https://orvanta.example.org/";
const char* const OrvantaContactLink = "mailto:Orvanta <orvanta@example.org>?Subject=вопрос";

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

bool HasScheme(const std::string& address, const char* scheme) {
  const std::string s(scheme);
  if (address.size() < s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != s[i]) return false;
  return true;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const char* text, int x, int y, int points) {
  auto* l = new QLabel(Q(text), parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(true);
  // Integer arithmetic truncates: 12 points gives 16 pixels, and 10 points gives 13.
  f.setPixelSize(points * 96 / 72);  // laid out for 96 pixels per inch
  l->setFont(f);
  l->move(x, y);
  l->adjustSize();
  return l;
}

TLinkLabel* MakeLink(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* l = new TLinkLabel(Q(text), parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(true);
  f.setUnderline(true);
  l->setFont(f);
  l->setStyleSheet("color: blue;");
  l->setCursor(Qt::PointingHandCursor);
  l->move(x, y);
  l->adjustSize();
  return l;
}

}  // namespace

// The flags argument is ignored, so the 1 and 0 passed by the click handlers behave the same.
void TWebBrowser::Navigate(const std::string& address, int /*flags*/) {
  if (HasScheme(address, "http:") || HasScheme(address, "https:") || HasScheme(address, "mailto:")) {
    // A failed open throws a runtime_error carrying the address instead of returning silently.
    if (!plat::Services().OpenUrl(address))
      throw std::runtime_error("Не удалось открыть адрес " + address);
    return;
  }
  // Any text without one of the three schemes is passed on as a help-contents request.
  plat::Services().Help(plat::HelpCommand::Contents, address, 0);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The base handler runs first. The click fires only for a left-button release inside the label's
  // rect, so pressing and then dragging off cancels it. An empty OnClick does nothing.
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    plat::Guard(OnClick);
}

TAboutForm::TAboutForm(QWidget* parent)
    : TToolForm(parent, "AboutForm", "О программе Orvanta", 313, 388) {
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 305, 81);
  Image1 = new QLabel(GroupBox1);
  Image1->setObjectName("Image1");
  Image1->setGeometry(8, 16, 225, 57);
  Image1->setPixmap(QPixmap::fromImage(AboutBannerImage()));
  SpeedButton1 = new QToolButton(GroupBox1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(240, 16, 57, 57);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
  SpeedButton1->setIconSize(QSize(48, 48));
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setToolTip(Q("Идти на домашнюю страницу Orvanta"));

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(8, 96, 305, 129);
  Memo1->setAcceptRichText(false);
  QFont memoFont(Q("Arial"));
  memoFont.setPixelSize(16);
  memoFont.setBold(true);
  Memo1->setFont(memoFont);
  Memo1->setStyleSheet("QTextEdit { color: yellow; background: black; }");
  Memo1->setPlainText(Q("Orvanta 2.0\n"
                        "исследует функции\n"
                        "одной переменной:\n"
                        "графики, производные,\n"
                        "касательные, интегралы\n"
                        "и таблицы значений"));
  {
    // The whole-document selection has to come after setPlainText, which replaces every block.
    // Merging the centred alignment then applies to each line.
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
  }
  // Puts the edit's own cursor at the start, so the view opens on the first line.
  Memo1->moveCursor(QTextCursor::Start);

  Image2 = new QLabel(this);
  Image2->setObjectName("Image2");
  Image2->setGeometry(16, 232, 33, 41);
  Image2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));

  Label1 = BoldLabel(this, "Label1", "Команда Orvanta, 2026", 56, 240, 12);
  Label2 = MakeLink(this, "Label2", "Домашняя страница Orvanta", 16, 280);
  Label4 = BoldLabel(this, "Label4", "Пишите мне! Отвечу на любой вопрос!", 16, 312, 10);
  Label3 = MakeLink(this, "Label3", "orvanta@example.org", 16, 336);

  Button1 = new QPushButton(Q("Закрыть"), this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(224, 344, 81, 33);
  Button1->setAutoDefault(false);

  // The lambdas capture this; the labels are children of the form, so they cannot outlive it.
  Label2->OnClick = [this] { Label2Click(); };
  Label3->OnClick = [this] { Label3Click(); };
  plat::On(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  plat::On(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TAboutForm::Label2Click() { WebBrowser.Navigate(OrvantaHomePage, 1); }
// The home button takes the same path as the home-page link.
void TAboutForm::SpeedButton1Click() { Label2Click(); }
void TAboutForm::Label3Click() { WebBrowser.Navigate(OrvantaContactLink, 0); }
// Escape reaches reject() on its own; the button is the window's Cancel.
void TAboutForm::Button1Click() { reject(); }
