/*
 * Shows a small frameless, always-on-top window that lists up to kChoiceLabels reading captions on
 * two pages and reports the chosen label's index or a cancel. ChoiceLabelTops computes the label
 * positions each time open runs. showPage decides which labels are visible and clickable, and
 * lbNext flips between the two pages. Choices and cancels leave through the onChoose and onCancel
 * callbacks, which may be empty.
 */
#include "table/reading_chooser.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvane::table {

namespace {

constexpr double kRowStep = 1.2 * ReadingChooser::kLabelHeight;
constexpr double kTopMargin = 4;

QFont ChoiceFont(const char *family, double points)
{
    QFont f;
    f.setFamilies({QString::fromUtf8(family), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPointSizeF(points);
    return f;
}

} // namespace

std::array<double, kChoiceLabels> ChoiceLabelTops(int count)
{
    std::array<double, kChoiceLabels> tops{};
    // The first page always uses the full row step from kLabelTop.
    for (int i = 0; i < kFirstPageLabels; ++i)
        tops[size_t(i)] = ReadingChooser::kLabelTop + kRowStep * i;
    const int second = std::clamp(count - kFirstPageLabels, 0, kChoiceLabels - kFirstPageLabels);
    // For each second-page label beyond four, the column starts one row higher, but never above
    // the 4-pixel margin.
    const double first =
        std::max(kTopMargin, ReadingChooser::kLabelTop - kRowStep * std::max(0, second - 4));
    double step = kRowStep;
    if (second > 1) {
        // The step shrinks so the last label ends at the buttons' top, and it never grows past the
        // normal row step.
        step = std::min(kRowStep,
                        (ReadingChooser::kButtonsTop - first - ReadingChooser::kLabelHeight) /
                            (second - 1));
    }
    for (int i = kFirstPageLabels; i < kChoiceLabels; ++i)
        tops[size_t(i)] = first + step * (i - kFirstPageLabels);
    return tops;
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Only an enabled label emits, so the labels hidden by showPage cannot fire.
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
    QLabel::mousePressEvent(event);
}

ReadingChooser::ReadingChooser(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSelect"));
    setFixedSize(kWidth, kHeight);
    for (int i = 0; i < kChoiceLabels; ++i) {
        auto *label = new ClickLabel(this);
        label->setObjectName(QStringLiteral("lbSelect%1").arg(i));
        label->setFont(ChoiceFont("宋体", 14.25));
        label->setCursor(Qt::PointingHandCursor);
        label->setTextFormat(Qt::PlainText);
        label->hide();
        label->setEnabled(false);
        // The captured index is the label's absolute index, so second-page choices count on from
        // kFirstPageLabels.
        connect(label, &ClickLabel::clicked, this, [this, i] {
            if (onChoose)
                onChoose(i);
        });
        lbSelect[size_t(i)] = label;
    }
    lbNext = new ClickLabel(QStringLiteral("下一页"), this);
    lbNext->setObjectName(QStringLiteral("lbNext"));
    lbNext->setGeometry(56, kButtonsTop, 65, 19);
    lbCancel = new ClickLabel(QStringLiteral("取 消"), this);
    lbCancel->setObjectName(QStringLiteral("lbCancel"));
    lbCancel->setGeometry(168, kButtonsTop, 64, 19);
    for (ClickLabel *b : {lbNext, lbCancel}) {
        b->setFont(ChoiceFont("幼圆", 10.5));
        b->setCursor(Qt::PointingHandCursor);
        b->setAlignment(Qt::AlignCenter);
    }
    connect(lbNext, &ClickLabel::clicked, this, &ReadingChooser::lbNext_Click);
    connect(lbCancel, &ClickLabel::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
}

void ReadingChooser::open(const QStringList &captions, QWidget *over)
{
    // Every opening lays the window out afresh for its own count of readings.
    count_ = int(std::min<qsizetype>(captions.size(), kChoiceLabels));
    const auto tops = ChoiceLabelTops(count_);
    for (int i = 0; i < kChoiceLabels; ++i) {
        ClickLabel *label = lbSelect[size_t(i)];
        label->setGeometry(kLabelLeft, qRound(tops[size_t(i)]), kLabelWidth, kLabelHeight);
        // Labels past the count are cleared so that no text from an earlier opening shows.
        label->setText(i < count_ ? captions[i] : QString());
    }
    lbNext->setVisible(count_ > 3);
    lbNext->setEnabled(count_ > 3);
    // Every opening starts on the first page, with the page button captioned again as the next
    // page.
    showPage(false);
    // With no widget given, the window stays where it last was.
    if (over) {
        const QRect main = over->window()->frameGeometry();
        move(main.left() + (main.width() - width()) / 2,
             main.top() + (main.height() - height()) / 2);
    }
    show();
    raise();
}

void ReadingChooser::lbNext_Click()
{
    // The button's caption tells which page is showing, so each click flips between the two pages.
    showPage(lbNext->text() == QStringLiteral("下一页"));
}

void ReadingChooser::showPage(bool second)
{
    lbNext->setText(second ? QStringLiteral("上一页") : QStringLiteral("下一页"));
    for (int i = 0; i < kChoiceLabels; ++i) {
        // A label is shown only when it is within the count and on the current page.
        const bool shown = i < count_ && (i < kFirstPageLabels) != second;
        lbSelect[size_t(i)]->setEnabled(shown);
        lbSelect[size_t(i)]->setVisible(shown);
    }
}

void ReadingChooser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x3b, 0x24, 0x12));
    p.setPen(QPen(QColor(0xe8, 0xc8, 0x6a), 2));
    p.setBrush(QColor(0xfb, 0xef, 0xd0));
    // Draws the light panel inset by three pixels, so the dark fill shows as a border.
    p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
    QFont f = font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x6a, 0x30, 0x10));
    p.drawText(QRect(0, 10, width(), 24), Qt::AlignCenter, QStringLiteral("请选择出牌方式"));
}

} // namespace quorvane::table
