/*
 * RecordingPlugin wraps a loaded PropPlugin and forwards every call to it unchanged, passing its
 * results back. Along the way it appends a text line to a shared QStringList for the calls that
 * start, show and stop the plug-in, and writes "released" when it is destroyed. The pump's polling
 * calls pass through without a line, so the tests can assert on the order of the calls the client
 * makes.
 */
#pragma once

#include "platform/prop_plugin.h"

#include <QStringList>
#include <memory>

namespace quorvane::shop::testing {

// Passes every call on to a real plug-in and notes the calls the client's paths make
// (not the pump's own polling), and when the object goes.
class RecordingPlugin : public platform::PropPlugin
{
public:
    // Takes ownership of inner. log is held by reference and must outlive the recorder, because
    // the destructor still writes to it.
    RecordingPlugin(std::unique_ptr<platform::PropPlugin> inner, QStringList &log)
        : inner_(std::move(inner)), log_(log)
    {
    }
    ~RecordingPlugin() override { log_ << QStringLiteral("released"); }

    bool Initdll(QString &u, QString &c, const QString &m, int32_t w, const QString &v,
                 int16_t &scale, int16_t &arg) override
    {
        // Logged after the call: scale and arg are in-out, so the line shows the values the
        // plug-in left behind, as in "Initdll 1 0 -> 1".
        const bool ok = inner_->Initdll(u, c, m, w, v, scale, arg);
        log_ << QStringLiteral("Initdll %1 %2 -> %3").arg(scale).arg(arg).arg(ok);
        return ok;
    }
    bool GetBaoInfo(platform::BaoInfo &info) override { return inner_->GetBaoInfo(info); }
    void Rec_MSG(std::span<uint8_t> r) override { inner_->Rec_MSG(r); }
    int32_t CheckSendBuff() override { return inner_->CheckSendBuff(); }
    void GetSendBuff(QImage &p, QString &t, QByteArray &r, int16_t &k, std::vector<int32_t> &a,
                     std::vector<int32_t> &b) override
    {
        inner_->GetSendBuff(p, t, r, k, a, b);
    }
    int16_t GetScoreInfo(QStringList &n, std::vector<double> &v, QStringList &t) override
    {
        return inner_->GetScoreInfo(n, v, t);
    }
    void InitShowEnd() override
    {
        log_ << QStringLiteral("InitShowEnd");
        inner_->InitShowEnd();
    }
    void InitShowNext(bool b) override
    {
        log_ << QStringLiteral("InitShowNext %1").arg(b);
        inner_->InitShowNext(b);
    }
    void ShowGif(int16_t w, bool on) override
    {
        log_ << QStringLiteral("ShowGif %1 %2").arg(w).arg(on);
        inner_->ShowGif(w, on);
    }
    void rec_state(int16_t c, bool on, int32_t e) override { inner_->rec_state(c, on, e); }
    bool SetUserinfo(QString &u, QString &n, uint8_t &s, int16_t &r, bool m, uint8_t &x, QString &b,
                     QString &f) override
    {
        const bool ok = inner_->SetUserinfo(u, n, s, r, m, x, b, f);
        // r is logged after the call, so any value the plug-in writes into it shows up.
        log_ << QStringLiteral("SetUserinfo %1 -> %2").arg(r).arg(ok);
        return ok;
    }
    void ClearUser(int16_t s) override { inner_->ClearUser(s); }
    void SetKeyDown(int16_t k) override { inner_->SetKeyDown(k); }
    void setbankstate(int16_t s) override { inner_->setbankstate(s); }
    void FixBuffPos() override { inner_->FixBuffPos(); }
    bool ShowDwVideo(int16_t i, bool show, int16_t e) override
    {
        const bool ok = inner_->ShowDwVideo(i, show, e);
        // The line records the video index, whether it is shown and the result, as in "ShowDwVideo
        // 0 1 -> 1".
        log_ << QStringLiteral("ShowDwVideo %1 %2 -> %3").arg(i).arg(show).arg(ok);
        return ok;
    }
    void UpdataMyProp(bool f) override { inner_->UpdataMyProp(f); }
    void InitExit(int16_t &f) override
    {
        // Logged before the call, so the line shows the flag as the client passed it: 0 on leaving
        // a table, 1 when the window closes.
        log_ << QStringLiteral("InitExit %1").arg(f);
        inner_->InitExit(f);
    }

private:
    std::unique_ptr<platform::PropPlugin> inner_;
    QStringList &log_;
};

} // namespace quorvane::shop::testing
