/*
 * Builds two dialogs. The rules window shows rule.ini, read once in the constructor, in a
 * word-wrapped label and has a close cross whose "Tag" property is its whole hover state: "0" for
 * the plain face and "1" for the hover face. Hovering the cross sets "1"; a move over the body or
 * a click on the cross sets "0" again, and a click also hides the window. The player card builds
 * nine titled rows whose value labels are filled from outside.
 */
#include "table/rule_dialog.h"

#include "core/ini_file.h"
#include "media/picture_resources.h"
#include "table/dialog_art.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace quorvane::table {

namespace {
constexpr int kCross = 448, kCrossHover = 449;
constexpr const char *kRuleFile = "rule.ini";
} // namespace

RuleDialog::RuleDialog(const QString &folder, QWidget *owner)
    : DialogWindow(QStringLiteral("rule"), QStringLiteral("规则"), QSize(345, 537), owner)
{
    // The frame is 6 pixels larger than Label2 on each side, so the border encloses the text
    // rather than cutting into it.
    setBackground(art::Panel(size(), QStringLiteral("规 则"),
                             {QRect(Tw(240) - 6, Tw(840) - 6, Tw(4650) + 12, Tw(7020) + 12)}));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(Tw(240), Tw(840), Tw(4650), Tw(7020));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = Label2->font();
    f.setPointSizeF(10.5);
    Label2->setFont(f);
    QPalette pal = Label2->palette();
    pal.setColor(QPalette::WindowText, QColor(0x20, 0x12, 0x06));
    Label2->setPalette(pal);
    // Transparent to the mouse, so moves over the text reach the dialog itself, whose
    // bodyMouseMove resets the cross face.
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image_Close = new QLabel(this);
    Image_Close->setObjectName(QStringLiteral("Image_Close"));
    Image_Close->setGeometry(Tw(4660), Tw(170), Tw(315), Tw(315));
    Image_Close->setCursor(Qt::PointingHandCursor);
    // Mouse tracking delivers MouseMove without a button held, which the hover face depends on.
    Image_Close->setMouseTracking(true);
    Image_Close->installEventFilter(this);
    connect(this, &DialogWindow::bodyMouseMove, this, &RuleDialog::Form_MouseMove);

    // The rules are plain text; a missing or unreadable file leaves the panel empty.
    classIniFile ini;
    ini.setINIFileName(classIniFile::JoinPath(folder, QString::fromLatin1(kRuleFile)));
    Label2->setText(ini.ReadWholeText());
    // The window starts with the plain face and Tag "0".
    setClose(kCross, "0");
}

void RuleDialog::setClose(int picture, const char *tag)
{
    media::LoadGifRes(picture, QStringLiteral("GIF"), Image_Close);
    // The handlers test the Tag string, so a picture is loaded only when the face actually
    // changes, not on every move.
    Image_Close->setProperty("Tag", QString::fromLatin1(tag));
}

void RuleDialog::Image_Close_MouseMove()
{
    // Only the first move from "0" loads the hover picture; later moves while still hovered do
    // nothing.
    if (Image_Close->property("Tag").toString() == QLatin1String("0"))
        setClose(kCrossHover, "1");
}

void RuleDialog::Form_MouseMove()
{
    if (Image_Close->property("Tag").toString() == QLatin1String("1"))
        setClose(kCross, "0");
}

void RuleDialog::Image_Close_Click()
{
    // The plain face is restored after hiding, so the next time the window is shown the cross does
    // not look hovered.
    hide();
    if (Image_Close->property("Tag").toString() == QLatin1String("1"))
        setClose(kCross, "0");
}

bool RuleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image_Close) {
        if (event->type() == QEvent::MouseMove) {
            Image_Close_MouseMove();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // A release outside the cross (pressed on it, then slid off) does not close the
            // window, but it is consumed either way.
            if (Image_Close->rect().contains(m->position().toPoint()))
                Image_Close_Click();
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

InformationDialog::InformationDialog(QWidget *owner)
    : DialogWindow(QStringLiteral("Information"), QString(), QSize(238, 341), owner)
{
    static const char *const kTitles[9] = {"玩家昵称：", "性    别：", "所在地区：",
                                           "积    分：", "会员等级：", "登录次数：",
                                           "断线次数：", "胜    局：", "负    局："};
    std::vector<art::TextAt> titles;
    for (int i = 0; i < 9; ++i)
        titles.push_back({QRect(14, Tw(465 + 495 * i) - 2, Tw(1725) - 16, Tw(225) + 4),
                          QString::fromUtf8(kTitles[i]), 10});
    setBackground(art::Panel(size(), QString(), {}, titles));
    for (int i = 0; i < 9; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Inf%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        // As wide as the card allows, so a value of any length shows whole.
        label->setGeometry(Tw(1725), Tw(465 + 495 * i) - 3, 238 - Tw(1725) - 8, Tw(225) + 6);
        QFont f = label->font();
        f.setPointSize(12);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0xff, 0xf3, 0xc4));
        label->setPalette(pal);
        label->setAttribute(Qt::WA_TranslucentBackground);
        Inf[size_t(i)] = label;
    }
}

} // namespace quorvane::table
