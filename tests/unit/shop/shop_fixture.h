/*
 * Provides the shared fixture for shop tests. ShopTest gives each test a fresh Client, a temporary
 * folder set as the program folder, a RecordingView and a ShopContext joining the client to that
 * view. RecordingView implements ShopView by storing every call in public fields that tests assert
 * on, with helpers that render the jade digits, prize digits and pool labels as strings. sent()
 * decodes the client's send ring into 272-byte records without consuming them, and Rec builds
 * incoming records for the parser.
 */
#pragma once

#include "core/client.h"
#include "platform/app_env.h"
#include "shop/shop_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

// gtest looks up PrintTo for a type, so failed QString comparisons print as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::shop::testing {

// Records what the logic does to the controls.
class RecordingView : public ShopView
{
public:
    struct Ticker
    {
        QString text;
        int32_t colour;
    };
    void TickerAdd(const QString &text, int32_t colour) override
    {
        ticker.push_back({text, colour});
    }
    void AddTalkText(const QString &text) override { talk.push_back(text); }
    QString ChipText() const override { return chip; }
    void SetChipText(const QString &text) override { chip = text; }
    void SetMySmoke(const QString &text) override { smoke = text; }
    void ShowBagButton() override { ++bagButton; }
    void ShowBagPage() override { ++bagPages; }
    bool PrizeSortVisible() const override { return sortVisible; }
    void DrawPrizeList() override { ++prizeDraws; }
    void SetPoolLabel(int index, const QString &text) override { pool[index] = text; }
    bool PrizeFrameVisible() const override { return frameVisible; }
    void StartPrizeFrame(int) override { frameVisible = true; }
    void StopPrizeFrame() override { frameVisible = false; }
    // count() guards the const lookup, so an index never shown reads as hidden without adding a
    // map entry.
    bool PrizeDigitVisible(int i) const override { return digitShown.count(i) && digitShown.at(i); }
    void ShowPrizeDigit(int i, int frame) override
    {
        digitShown[i] = true;
        digitFrame[i] = frame;
    }
    void StartPrizeDigit(int i, int interval) override { digitInterval[i] = interval; }
    // A negative frame stops the digit but keeps the frame it last showed.
    void StopPrizeDigit(int i, int frame) override
    {
        digitInterval[i] = 0;
        if (frame >= 0)
            digitFrame[i] = frame;
    }
    void HidePrizeDigit(int i) override { digitShown[i] = false; }
    void SetWealthOdds(const QString &text) override { wealth = text; }
    void StartJadeFinish(int) override { jadeFinish = true; }
    void ShowJadeFrame() override { jadeFrame = true; }
    // Digits are marked -1 rather than erased, so jadeText still prints them as '_'.
    void HideJadeFinishAndFrame() override
    {
        jadeFinish = jadeFrame = false;
        for (auto &d : jadeDigit)
            d.second = -1;
    }
    int JadeDigitUpper() const override { return jadeUpper; }
    // Two digits give upper index 1; the shown frames are cleared, so new digits start hidden.
    void MakeJadeDigits(int count) override
    {
        jadeUpper = count - 1;
        jadeDigit.clear();
    }
    void PlaceJadeDigit(int i, int offset) override { jadeOffset[i] = offset; }
    void ShowJadeDigit(int i, int frame) override { jadeDigit[i] = frame; }
    void HideJadeDigit(int i) override { jadeDigit[i] = -1; }
    void HideJadeTaskPanel() override { ++jadePanelHides; }

    // The jade digits shown, left to right ('_' for a hidden member).
    QString jadeText() const
    {
        QString s;
        for (int i = 0; i <= jadeUpper; ++i) {
            const auto it = jadeDigit.find(i);
            s += it == jadeDigit.end() || it->second < 0 ? QStringLiteral("_")
                                                         : QString::number(it->second);
        }
        return s;
    }
    // The prize digits shown on the eleven cells.
    QString prizeText() const
    {
        QString s;
        // Cells 0 to 10; digitFrame.at is reached only for visible cells, and ShowPrizeDigit sets
        // both maps together.
        for (int i = 0; i <= 10; ++i)
            s += PrizeDigitVisible(i) ? QString::number(digitFrame.at(i)) : QStringLiteral("_");
        return s;
    }
    void ShowResultDialog() override { ++resultDialogs; }

    // The pool labels as one text, hidden labels as '_'.
    QString poolText() const
    {
        QString s;
        // Twelve labels, 0 to 11; a missing or empty label prints as '_'.
        for (int i = 0; i <= 11; ++i)
            s += pool.count(i) && !pool.at(i).isEmpty() ? pool.at(i) : QStringLiteral("_");
        return s;
    }

    std::vector<Ticker> ticker;
    std::vector<QString> talk;
    QString chip, smoke, wealth;
    int bagButton = 0, bagPages = 0, prizeDraws = 0, resultDialogs = 0;
    bool sortVisible = false, frameVisible = false;
    std::map<int, QString> pool;
    std::map<int, bool> digitShown;
    std::map<int, int> digitFrame, digitInterval;
    bool jadeFinish = false, jadeFrame = false;
    int jadeUpper = 0, jadePanelHides = 0;
    std::map<int, int> jadeDigit, jadeOffset; // frame shown (-1 hidden), Left offset
};

// A fresh client, a recording view and a program folder of its own.
class ShopTest : public ::testing::Test
{
public:
    // Members start in declaration order: dir exists before folder takes its path, and client and
    // view exist before ctx binds them.
    ShopTest() : folder(dir.path()), ctx(*client, &view) {}

    ShopState &s() { return client->shop; }

    // Records queued in the send ring since the start.
    std::vector<GameMsg> sent() const
    {
        std::vector<GameMsg> out;
        const auto &n = client->net;
        // Walks from SendRead to SendWrite in 272-byte steps, taking each byte index modulo
        // kRingSize so a record that wraps the ring's end is put back together. SendRead is left
        // as it is, so repeated calls return the same records.
        for (int32_t at = n.SendRead; at != n.SendWrite; at = (at + 272) % kRingSize) {
            GameMsg m;
            for (size_t i = 0; i < 272; ++i)
                m.b[i] = n.SendBuf[size_t((at + int32_t(i)) % kRingSize)];
            out.push_back(m);
        }
        return out;
    }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        // Creates any missing parent folders first; ASSERT_TRUE here returns only from this helper
        // when the open fails.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    platform::ScopedProgramFolder folder;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    RecordingView view;
    ShopContext ctx;
};

// A record with the given command and bytes from an offset.
inline GameMsg Rec(uint8_t command, size_t at = 16, std::vector<uint8_t> bytes = {})
{
    GameMsg m;
    m.setCmd(command);
    for (size_t i = 0; i < bytes.size(); ++i)
        m.b.at(at + i) = bytes[i];
    return m;
}

// The smallest GIF picture: one pixel.
inline QByteArray TinyGif()
{
    static const unsigned char b[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(b), sizeof b);
}

} // namespace quorvane::shop::testing
