/*
 * Loads the prop plug-in for the table and plays what it hands out on the table widget: chest
 * pictures, one label and a timer. InitPropPlugin creates and initialises the plug-in, reads the
 * chest layout into show_.bao and creates the chest pictures. PlayBaoXiang lays out the chests and
 * starts the countdown fields. A click or ShowPropEffect(-1) flies the chosen chests to the
 * centre. ShowPropResult(-1) then sizes the label, and TimerProp ticks count the amounts up to the
 * final text. Last, prizes fly to the seats and the held result message is settled. State lives in
 * show_ and in net_.client.table, and InstallPropHooks connects these steps to the network hooks.
 */
#include "shop/prop_table.h"

#include "core/gbk.h"
#include "core/text_helpers.h"
#include "core/waits.h"
#include "platform/prop_plugin_loader.h"
#include "platform/random.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace quorvane::shop {

namespace {

// Chests are in groups of five per seat; seats 1 to 3 can use up to three groups, which needs
// pictures 0 to 14.
constexpr int kChestPictures = 15;
constexpr int kChestsPerSeat = 5;
constexpr int kCountdownSeconds = 5;
constexpr int kCharWidth = 14; // label pixels per display column
// In the classic layout 255 is pure red, and 65535 sets red and green, giving yellow.
constexpr int kRed = 255, kYellow = 65535;

// A classic colour value: red in the low byte, then green, then blue.
QColor ClassicColour(int32_t c)
{
    // For example, 0x00FF00 gives (0, 255, 0), which is green.
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// Code 1 is right, 2 is centred, and any other value is left; every case is also centred
// vertically.
Qt::Alignment ClassicAlignment(int32_t a)
{
    switch (a) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// An index past the end reads as 0, so a short geometry or style vector falls back to zeros.
int32_t At(const std::vector<int32_t> &v, size_t i)
{
    return i < v.size() ? v[i] : 0;
}

// A whole number drawn in 0 to 4, as the chest draw rounds it.
int16_t DrawChest()
{
    // The result is rounded to the nearest whole number; for example, a unit value of 0.6 gives
    // 2.4, so 2, and 0.65 gives 2.6, so 3.
    return int16_t(std::nearbyint(platform::random().unit() * 4));
}

// A 64-bit float as the platform writes it: whole numbers without a decimal point.
QString AmountText(double v)
{
    // With precision 15, 1234.0 prints as "1234" and 12.5 as "12.5".
    return QString::number(v, 'g', 15);
}

} // namespace

// Each UTF-16 unit is checked on its own; for example, "ab中" gives 1 + 1 + 2 = 4.
int DisplayWidth(const QString &text)
{
    int w = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        w += gbk::IsSingleByteChar(text.mid(i, 1)) ? 1 : 2;
    return w;
}

// Only picture 0 is made here; pictures 1 to 14 are made on the first successful load. Every label
// is a child of the table. The filter on the pictures, the label and the table routes clicks and
// moves to eventFilter. The default delayMs converts milliseconds to the seconds that Wait takes.
PropTable::PropTable(net::NetContext &net, QWidget *table)
    : QObject(table), TimerProp(0, false), net_(net), table_(table)
{
    auto *first = new QLabel(table);
    first->setObjectName(QStringLiteral("ImgProp0"));
    first->setScaledContents(true);
    first->hide();
    first->setEnabled(false);
    first->installEventFilter(this);
    ImgProp[0] = first;
    LbProp = new QLabel(table);
    LbProp->setObjectName(QStringLiteral("LbProp"));
    LbProp->setWordWrap(true);
    LbProp->setMouseTracking(true);
    LbProp->hide();
    LbProp->installEventFilter(this);
    // Mouse tracking lets moves with no button down reach the filter, which HidePropVideo needs.
    table->setMouseTracking(true);
    table->installEventFilter(this);
    delayMs = [](int ms) {
        Wait(float(ms) / 1000.0f);
    };
    connect(&TimerProp, &platform::TimerControl::Timer, this, [this] { TimerProp_Timer(); });
}

PropTable::~PropTable() = default;

QLabel *PropTable::chest(int k) const
{
    // An index outside 0 to 14, a picture not yet created, or a deleted label all give null.
    return k >= 0 && k < kChestPictures ? ImgProp[size_t(k)].data() : nullptr;
}

double PropTable::amount(int seat) const
{
    const auto &v = net_.client.table.ScoreValues;
    return seat >= 0 && size_t(seat) < v.size() ? v[size_t(seat)] : 0.0;
}

// The chest texts (i, seat): i 0 the seat's display name, 1 its chest lines split by "|".
QString PropTable::chestText(int i, int seat) const
{
    const QStringList &texts = net_.client.table.ScoreTexts;
    // The texts are kept in pairs per seat; for example, seat 2 with i 1 reads element 5.
    const qsizetype at = i + 2 * seat;
    return at < texts.size() ? texts.at(at) : QString();
}

// State values: -1 means the plug-in is unavailable, 0 means it is not loaded (try again), 1 means
// it is loaded without a chest layout, and 2 means it is loaded with one. Only state 2 makes
// chests clickable.
bool PropTable::InitPropPlugin()
{
    TableState &t = net_.client.table;
    if (showBank)
        showBank();
    show_.ResultNames = {};
    // A plug-in is created only from state 0; after a -1, later calls return false without
    // creating another.
    if (!net_.PropObj && t.Prop_GameDllState == 0) {
        if (!t.InGame || !platform::PropPluginPresent(platform::PropPluginFolder())) {
            t.Prop_GameDllState = -1;
            return false;
        }
        net_.PropObj = platform::createPropPlugin(QString::fromLatin1(platform::kPropProgId));
    }
    if (!net_.PropObj || !t.InGame) {
        t.Prop_GameDllState = -1;
        return false;
    }

    t.Prop_GameDllState = -1;
    // Scale mode is 1 when the table is not scaled vertically, and 2 otherwise.
    int16_t scaleMode = t.ScaleY == 1.0 ? 1 : 2;
    QString user = net_.client.shop.PropUserName;
    QString credential = net_.client.net.LoginCredential;
    int16_t startArg = net_.client.shop.PropStartArg;
    // The table window's handle, where the plug-in draws.
    const auto window = table_ ? int32_t(table_->window()->winId()) : 0;
    if (!net_.PropObj->Initdll(user, credential, QStringLiteral("DLL"), window,
                               QStringLiteral("newdwp"), scaleMode, startArg)) {
        t.PropReady = false;
        t.Prop_GameDllState = 0;
        // The object is released and the state goes back to 0, so the next call creates it again.
        net_.PropObj.reset();
        return false;
    }
    show_.bao = platform::BaoInfo{};
    t.Prop_GameDllState = net_.PropObj->GetBaoInfo(show_.bao) ? 2 : 1;

    ImgProp[0]->hide();
    ImgProp[0]->setEnabled(false);
    // Pictures 1 to 14 are created once, then reused hidden and disabled on each later load.
    for (int i = 1; i < kChestPictures; ++i) {
        if (!ImgProp[size_t(i)]) {
            auto *pic = new QLabel(table_);
            pic->setObjectName(QStringLiteral("ImgProp%1").arg(i));
            pic->setScaledContents(true);
            pic->installEventFilter(this);
            ImgProp[size_t(i)] = pic;
        }
        ImgProp[size_t(i)]->hide();
        ImgProp[size_t(i)]->setEnabled(false);
    }
    t.PropReady = true;
    return true;
}

// Does nothing unless the plug-in was loaded (state above 0).
void PropTable::PropExit(int16_t flag)
{
    TableState &t = net_.client.table;
    if (t.Prop_GameDllState <= 0)
        return;
    if (net_.PropObj)
        net_.PropObj->InitExit(flag);
    t.Prop_GameDllState = 0;
    t.PropReady = false;
    // Stopping the timer ends both the timed label and the result show.
    TimerProp.setEnabled(false);
    t.ChestCountdownOn = false;
    show_.ShowRunning = false;
    // The pictures stay for the next load, hidden: a flight that pumps events may still hold
    // one.
    for (const QPointer<QLabel> &pic : ImgProp) {
        if (pic) {
            pic->hide();
            pic->setEnabled(false);
        }
    }
    LbProp->clear();
    LbProp->hide();
}

void PropTable::ClearChests()
{
    TableState &t = net_.client.table;
    for (const QPointer<QLabel> &pic : ImgProp) {
        if (pic && (pic->isVisibleTo(table_) || pic->isEnabled())) {
            pic->hide();
            pic->setEnabled(false);
        }
    }
    if (LbProp->isVisibleTo(table_)) {
        LbProp->clear();
        LbProp->hide();
    }
    if (net::PropLoaded(net_))
        net_.PropObj->InitShowNext(true);
    // With the score lists empty, chestText returns empty and amount returns 0 until the server
    // refills them.
    t.ScoreNames.clear();
    t.ScoreValues.clear();
    t.ScoreTexts.clear();
}

// Geometry a is width, height, left, top. Style b is tick interval in ms, tick count, point size,
// colour and alignment. For example, b = {500, 6, ...} hides the label on the sixth 500 ms tick,
// about 3 s later. The tick count is capped at 32767 to fit int16.
void PropTable::ShowPropLabel(const QString &text, const std::vector<int32_t> &a,
                              const std::vector<int32_t> &b)
{
    LbProp->hide();
    LbProp->setGeometry(At(a, 2), At(a, 3), At(a, 0), At(a, 1));
    QFont f = LbProp->font();
    // A point size of 0 or less keeps the current font size.
    if (At(b, 2) > 0)
        f.setPointSize(At(b, 2));
    LbProp->setFont(f);
    QPalette pal = LbProp->palette();
    pal.setColor(QPalette::WindowText, ClassicColour(At(b, 3)));
    LbProp->setPalette(pal);
    LbProp->setAlignment(ClassicAlignment(At(b, 4)));
    LbProp->setText(text);
    LbProp->show();
    if (At(b, 0) > 0 && At(b, 1) > 0) {
        TimerProp.setInterval(At(b, 0));
        show_.LabelTickLimit = int16_t(std::min(At(b, 1), 32767));
        show_.LabelTicks = 0;
        show_.LabelTimed = true;
        TimerProp.setEnabled(true);
    }
}

void PropTable::SetPropLabelText(const QString &text)
{
    LbProp->setText(text);
}

// Row 0 is the upper line and row 1 the lower. For example, with "A"/"B" shown, adding "C" gives
// "B"/"C". With both rows empty the text goes to row 0; with only row 0 filled it goes to row 1.
void PropTable::AddSysLine(const QString &text)
{
    net::TableView &v = net_.hooks.view();
    const QStringList lower = v.sysmsgLines(1);
    if (!lower.isEmpty()) {
        v.sysmsgClear(0);
        v.sysmsgAdd(0, lower.last());
        v.sysmsgClear(1);
        v.sysmsgAdd(1, text);
    } else if (v.sysmsgLines(0).isEmpty()) {
        v.sysmsgAdd(0, text);
    } else {
        v.sysmsgClear(1);
        v.sysmsgAdd(1, text);
    }
}

// Runs when there is nothing to show, and again at the end of a show.
void PropTable::settleHeld()
{
    TableState &t = net_.client.table;
    net_.hooks.suanfen(t.SavedResultMsg);
    if (net::PropLoaded(net_))
        net_.PropObj->InitShowNext(false);
}

// Each picture takes its own position from the layout but uses the common chest size; raise keeps
// it above the label.
void PropTable::placeChest(int k, bool enabled)
{
    QLabel *pic = chest(k);
    if (!pic)
        return;
    const platform::BaoInfo &b = show_.bao;
    pic->setGeometry(b.chestPos[size_t(k)][0], b.chestPos[size_t(k)][1], b.chestSize[0],
                     b.chestSize[1]);
    pic->setPixmap(QPixmap::fromImage(b.chestPicture));
    pic->show();
    pic->setEnabled(enabled);
    pic->raise();
}

// Returns false and settles at once when no seat has chest texts. The first seat with texts
// decides the branch, so seat 0 being empty while seat 2 has texts takes the waiting branch. In
// that branch, if seats 1 and 3 have texts, seat 1 gets pictures 0 to 4 and seat 3 gets pictures 5
// to 9. Each also gets a random pick inside its own group.
bool PropTable::PlayBaoXiang()
{
    TableState &t = net_.client.table;
    LbProp->clear();
    show_.Prop_BaoChs = {-1, -1, -1, -1};
    int first = -1;
    for (int s = 0; s < 4 && first < 0; ++s)
        if (!chestText(0, s).isEmpty() || !chestText(1, s).isEmpty())
            first = s;
    if (first < 0) {
        settleHeld();
        return false;
    }
    QString prompt;
    if (first == 0) {
        if (t.Prop_GameDllState == 2)
            for (int k = 0; k < kChestsPerSeat; ++k)
                placeChest(k, true);
        prompt = QStringLiteral("请选择一个宝箱打开");
    } else {
        int g = 0;
        for (int s = 1; s < 4; ++s) {
            if (chestText(0, s).isEmpty() && chestText(1, s).isEmpty())
                continue;
            for (int k = 0; k < kChestsPerSeat; ++k)
                placeChest(g * kChestsPerSeat + k, false);
            show_.Prop_BaoChs[size_t(s)] = int16_t(g * kChestsPerSeat + DrawChest());
            ++g;
        }
        prompt = QStringLiteral("请等待其他玩家打开宝箱");
    }
    // The prompt has 9 double-width characters, so it is 18 columns: 18 × 14 = 252 px wide, with
    // its left edge at the anchor minus 126.
    const int w = DisplayWidth(prompt) * kCharWidth;
    LbProp->setAlignment(Qt::AlignCenter);
    LbProp->setGeometry(show_.bao.promptAnchor[0] - w / 2, show_.bao.promptAnchor[1], w, 50);
    LbProp->setText(prompt + QStringLiteral("\n%1").arg(kCountdownSeconds));
    QPalette pal = LbProp->palette();
    pal.setColor(QPalette::WindowText, ClassicColour(kRed));
    LbProp->setPalette(pal);
    LbProp->show();

    // Clearing LabelTimed stops a tick left over from ShowPropLabel from hiding the prompt.
    show_.LabelTimed = false;
    t.ChestCountdownOn = true;
    t.ChestTick = 0;
    t.ChestSeconds = kCountdownSeconds;
    return true;
}

void PropTable::ImgProp_Click(int index)
{
    TableState &t = net_.client.table;
    // Clicks count only in state 2 and only once; ChestDone is not cleared in this class.
    if (t.Prop_GameDllState != 2 || t.ChestDone)
        return;
    t.ChestDone = true;
    ShowPropEffect(int16_t(index));
}

// A choice of 0 or more is the picture index picked for seat 0. A negative choice plays the picks
// already drawn for seats 1 to 3. Mode -1 makes AnimateProp open the chest and fly it to the
// centre.
void PropTable::ShowPropEffect(int16_t choice)
{
    TableState &t = net_.client.table;
    if (choice >= 0) {
        if (choice >= kChestPictures)
            return;
        show_.Prop_BaoChs[0] = choice;
        AnimateProp(choice, -1, 0);
    } else {
        for (int s = 1; s < 4; ++s)
            if (show_.Prop_BaoChs[size_t(s)] != -1)
                AnimateProp(show_.Prop_BaoChs[size_t(s)], -1, 0);
    }
    // The flights pump events: the plug-in may have been released meanwhile.
    if (!t.PropReady)
        return;
    // Unused seats hold -1, and chest(-1) gives null, so they are skipped.
    for (int16_t k : show_.Prop_BaoChs) {
        if (QLabel *pic = chest(k)) {
            pic->hide();
            pic->setEnabled(false);
        }
    }
    if (t.Prop_GameDllState == 2 && net_.PropObj)
        net_.PropObj->ShowGif(1, true);
    TimerProp.setInterval(show_.bao.showTiming[0]);
    show_.ShowStep = 0;
    show_.ShowRunning = true;
    show_.LabelTimed = false;
    // A step count below 1 would divide by zero: one step.
    show_.ShowSteps = std::max<int16_t>(show_.bao.showTiming[1], 1);
    ShowPropResult(-1);
    TimerProp.setEnabled(true);
}

// A non-zero mode opens the chest. For example, chest 7 is in group 5 to 9, so pictures 5, 6, 8
// and 9 are hidden and chest 7 flies to the centre. Mode 0 shows the prize picture at the centre
// and flies it to the point of seat 0 to 3.
void PropTable::AnimateProp(int16_t chestIndex, int16_t mode, int16_t seat)
{
    QLabel *pic = chest(chestIndex);
    if (!pic)
        return;
    const platform::BaoInfo &b = show_.bao;
    if (mode != 0) {
        pic->setEnabled(false);
        const int base = kChestsPerSeat * (chestIndex / kChestsPerSeat);
        for (int k = base; k < base + kChestsPerSeat; ++k) {
            QLabel *other = chest(k);
            if (other && k != chestIndex && other->isVisibleTo(table_)) {
                other->hide();
                other->setEnabled(false);
            }
        }
        MoveSmooth(pic->x(), pic->y(), b.centre[0] - b.chestSize[0] / 2,
                   b.centre[1] - b.chestSize[1] / 2, pic);
        // The picture is looked up again because the flight pumps events and may have deleted it.
        if (QLabel *still = chest(chestIndex))
            still->hide();
        return;
    }
    if (seat < 0 || seat > 3)
        return;
    pic->setGeometry(b.centre[0] - b.prizeSize[0] / 2, b.centre[1] - b.prizeSize[1] / 2,
                     b.prizeSize[0], b.prizeSize[1]);
    pic->setPixmap(QPixmap::fromImage(b.prizePicture));
    pic->show();
    MoveSmooth(pic->x(), pic->y(), b.seatPoint[size_t(seat)][0], b.seatPoint[size_t(seat)][1], pic);
}

// Moves in five steps, 37 ms apart; for example, 0 to 100 visits 20, 40, 60, 80, 100. Returns
// false if the widget was deleted along the way.
bool PropTable::MoveSmooth(int x0, int y0, int x1, int y1, QWidget *control)
{
    QPointer<QWidget> c(control);
    const double dx = (x1 - x0) / 5.0, dy = (y1 - y0) / 5.0;
    for (int i = 1; i <= 5; ++i) {
        if (!c)
            return false;
        c->move(int(std::lround(x0 + i * dx)), int(std::lround(y0 + i * dy)));
        delayMs(37);
    }
    return bool(c);
}

// A step below 0 sets up names, increments and the label size. Steps from 1 below ShowSteps are
// counting frames. Any later step writes the final text, logs it and resets the counters.
void PropTable::ShowPropResult(int16_t step)
{
    PropShowState &s = show_;
    if (step < 0) {
        s.widestName = 0;
        for (int i = 0; i < 4; ++i) {
            s.ResultNames[size_t(i)] = chestText(0, i);
            s.widestName = std::max(s.widestName, DisplayWidth(s.ResultNames[size_t(i)]));
        }
        int lines = 0, widestLine = 0;
        double largest = 0;
        s.increment = {};
        s.running = {};
        for (int i = 0; i < 4; ++i) {
            if (amount(i) > 0) {
                lines += 2;
                largest = std::max(largest, amount(i));
                // For example, 300 coins over 10 steps adds 30 per tick.
                s.increment[size_t(i)] = float(amount(i) / s.ShowSteps);
            }
            const QString chests = chestText(1, i);
            if (!chests.isEmpty()) {
                for (const QString &part : chests.split(QLatin1Char('|'))) {
                    ++lines;
                    widestLine = std::max(widestLine, DisplayWidth(part));
                }
            }
        }
        // Each seat with coins takes 2 lines and each chest line takes 1; for example, 4 lines
        // give 120 px, while 2 or fewer use 50 px.
        const int height = lines > 2 ? lines * 30 : 50;
        // Every amount is padded to this length so the amounts line up.
        s.amountLength = int(AmountText(largest).size());
        // For example, widestName 8, amountLength 4 and widestLine 10: 12 > 10, so the width is
        // (12 + 4) × 14 = 224 px.
        const int width = s.widestName + s.amountLength > widestLine
                              ? (s.widestName + s.amountLength + 4) * kCharWidth
                              : (widestLine + 4) * kCharWidth;
        LbProp->clear();
        LbProp->setGeometry(s.bao.promptAnchor[0] - width / 2, s.bao.promptAnchor[1], width,
                            height);
        LbProp->setAlignment(Qt::AlignCenter);
        QPalette pal = LbProp->palette();
        pal.setColor(QPalette::WindowText, ClassicColour(kYellow));
        LbProp->setPalette(pal);
        LbProp->show();
        LbProp->raise();
        return;
    }
    QStringList caption;
    // Each frame shows running before adding the increment. At 30 per step over 10 steps, frames 1
    // to 9 show 0 to 240, and the last step prints the exact 300.
    if (step < s.ShowSteps) {
        for (int i = 0; i < 4; ++i) {
            if (amount(i) == 0)
                continue;
            caption << s.ResultNames[size_t(i)] +
                           PadLeft(AmountText(std::nearbyint(s.running[size_t(i)])),
                                   s.amountLength) +
                           QStringLiteral("金币");
            s.running[size_t(i)] += s.increment[size_t(i)];
        }
        LbProp->setText(caption.join(QLatin1Char('\n')));
        LbProp->raise();
        return;
    }
    auto logLine = [this, &caption](const QString &line) {
        caption << line;
        if (chatLogLine)
            chatLogLine(line);
    };
    for (int i = 0; i < 4; ++i) {
        if (amount(i) != 0)
            logLine(s.ResultNames[size_t(i)] + PadLeft(AmountText(amount(i)), s.amountLength) +
                    QStringLiteral("金币"));
        const QString chests = chestText(1, i);
        if (!chests.isEmpty())
            for (const QString &part : chests.split(QLatin1Char('|')))
                logLine(part);
    }
    const QString whole = caption.join(QLatin1Char('\n'));
    AddSysLine(whole);
    // Clearing these lets the next show start from empty names and zero counters.
    s.ResultNames = {};
    s.increment = {};
    s.running = {};
    LbProp->setText(whole);
    LbProp->raise();
}

void PropTable::TimerProp_Timer()
{
    // The timer stays off during each handler, so no tick arrives while prizes fly with pumped
    // waits. It is re-enabled only to carry on.
    TimerProp.setEnabled(false);
    if (show_.ShowRunning) {
        ++show_.ShowStep;
        if (show_.ShowStep < show_.ShowSteps) {
            ShowPropResult(show_.ShowStep);
            TimerProp.setEnabled(true);
            return;
        }
        show_.ShowRunning = false;
        show_.ShowStep = 0;
        ShowPropResult(show_.ShowSteps);
        if (net::PropLoaded(net_))
            net_.PropObj->ShowGif(1, false);
        // A pick of seat 0's own flies its prize to seat 0; otherwise each other seat's prize
        // flies to that seat.
        if (show_.Prop_BaoChs[0] != -1) {
            AnimateProp(show_.Prop_BaoChs[0], 0, 0);
        } else {
            for (int16_t s = 1; s < 4; ++s)
                if (show_.Prop_BaoChs[size_t(s)] != -1)
                    AnimateProp(show_.Prop_BaoChs[size_t(s)], 0, s);
        }
        settleHeld();
        return;
    }
    if (show_.LabelTimed) {
        if (++show_.LabelTicks >= show_.LabelTickLimit) {
            LbProp->clear();
            LbProp->hide();
            show_.LabelTicks = 0;
            show_.LabelTimed = false;
            return;
        }
        TimerProp.setEnabled(true);
        return;
    }
    // With neither a show nor a timed label running, the timer keeps ticking with nothing to do.
    TimerProp.setEnabled(true);
}

void PropTable::Proponeself_MouseMove(QPoint pos)
{
    // Only points strictly inside the label count; the video is requested once until
    // HidePropVideo.
    if (pos.x() <= 0 || pos.x() >= LbProp->width() || pos.y() <= 0 || pos.y() >= LbProp->height())
        return;
    if (!net::PropLoaded(net_) || show_.VideoShown)
        return;
    show_.VideoShown = true;
    if (net_.PropObj->ShowDwVideo(0, true, 0))
        show_.VideoIndex = 1;
}

void PropTable::HidePropVideo()
{
    show_.VideoShown = false;
    // VideoIndex n means video n - 1 is up; only 1 to 3 are hidden again.
    if (show_.VideoIndex > 0 && show_.VideoIndex < 4) {
        if (net::PropLoaded(net_))
            net_.PropObj->ShowDwVideo(int16_t(show_.VideoIndex - 1), false, 0);
        show_.VideoIndex = 0;
    }
}

bool PropTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < kChestPictures; ++k) {
            if (ImgProp[size_t(k)] && watched == ImgProp[size_t(k)]) {
                if (event->type() == QEvent::MouseButtonPress)
                    ImgProp_Click(k);
                // Press and release on a picture are both consumed, but only the press counts as a
                // click.
                return true; // not a click on the table beneath
            }
        }
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == LbProp) {
            Proponeself_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        if (watched == table_)
            HidePropVideo();
    }
    return QObject::eventFilter(watched, event);
}

void InstallPropHooks(net::NetContext &net, PropTable &table)
{
    net::NetHooks &h = net.hooks;
    h.InitPropPlugin = [&table] {
        table.InitPropPlugin();
    };
    h.PropExit = [&table](int16_t flag) {
        table.PropExit(flag);
    };
    h.ClearChests = [&table] {
        table.ClearChests();
    };
    h.ShowPropLabel = [&table](const QString &text, const std::vector<int32_t> &a,
                               const std::vector<int32_t> &b) {
        table.ShowPropLabel(text, a, b);
    };
    h.SetPropLabelText = [&table](const QString &text) {
        table.SetPropLabelText(text);
    };
    h.PlayBaoXiang = [&table] {
        table.PlayBaoXiang();
    };
    h.ShowPropEffect = [&table](int16_t choice) {
        table.ShowPropEffect(choice);
    };
    // The chat log's line, then the line cut to 45 characters in the system message area.
    const net::Hook<void(QString &)> chatLog = h.AddPropLine;
    // A copy is needed because the hook takes a non-const reference. Lines from ShowPropResult
    // reach only the chat log here; it adds the whole caption to the system area itself.
    table.chatLogLine = [chatLog](const QString &text) {
        QString line = text;
        chatLog(line);
    };
    h.AddPropLine = [chatLog, &table](QString &text) {
        chatLog(text);
        text = text.left(45);
        table.AddSysLine(text);
    };
}

} // namespace quorvane::shop
