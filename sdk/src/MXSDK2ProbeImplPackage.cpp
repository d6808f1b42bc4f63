// Package measurement data: the batch of measurements that an instrument
// body keeps, read back with one multi-line reply and turned into records.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include "MXSDK2ResultCodes.h"

#include "CLocaleText.h"
#include "CalcFunctions.h"
#include "CommandPattern.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbeImplInternal.h"

namespace {
constexpr int kFieldsPerLine = 12;

// The first `lines` lines of the reply each begin with a status field and
// hold exactly twelve comma-separated fields (empty ones count).
bool LinesOfForm(const char* text, int lines)
{
    const char* line = text;
    for (int i = 0; i < lines; ++i) {
        const char* end = std::strchr(line, '\r');
        if (end == nullptr)
            return false;
        const std::string body(line, end);
        if (!mxrules::IsReplyStatusField(body.substr(0, body.find(',')).c_str()))
            return false;
        if (std::count(body.begin(), body.end(), ',') != kFieldsPerLine - 1)
            return false;
        line = end + 1;
    }
    return true;
}
}  // namespace

int MXSDK2ProbeImpl::GetPackageData(tagMXSDK2PackageData* records, unsigned long* count)
{
    Lock lock(m_pConnectionMutex);
    if (!IsMXBodyType())
        return kMxErrBodyOnly;
    const int n = m_nPackageCount;
    if (n <= 0)
        return kMxErrNotNow;
    if (records == nullptr || count == nullptr)
        return kMxErrNullPointer;
    if (static_cast<unsigned long>(n) > *count) {
        *count = static_cast<unsigned long>(n);
        return kMxErrBufferTooSmall;
    }
    // The reply of n lines must fit the reply buffer's tokens; a count the
    // buffer cannot carry is refused before anything is sent.
    if (n * kFieldsPerLine > Reply::kMaxTokens)
        return kMxErrInvalidArgument;

    if (!m_pConnectionHandle)
        return kMxErrInternal;
    char command[kCommandBufferSize];
    FormatCommand(command, sizeof command, "DTR,%d", m_nNumber);
    Reply r;
    int rc = ExchangeCommand(*m_pConnectionHandle, command, r.text, sizeof r.text, n, -1);
    if (rc != 0)
        return rc;
    // Every line must be of its form before any record is filled: a status
    // field and twelve fields. Anything else is not this reply, or not all of
    // it, and the line is let settle before the next command.
    const bool inForm = LinesOfForm(r.text, n);
    r.count = GetTokenCountEmpty(r.text, Reply::kMaxBytes, n, r.tokens, Reply::kMaxTokens, r.lineStarts);
    rc = ReplyResult(r.text, nullptr);
    if (!inForm && (rc == 0 || !mxrules::IsReplyStatusField(r.Token(0)))) {
        m_pConnectionHandle->MarkOutOfStep();
        return kMxErrMeasurementFailed;
    }
    if (rc != 0)
        return rc;

    const double inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        tagMXSDK2PackageData& rec = records[i];
        const int base = i * kFieldsPerLine;
        std::memset(rec.status, 0, sizeof rec.status);
        std::strncpy(rec.status, r.Token(base), sizeof rec.status - 1);
        const char* index = r.Token(base + 2);
        rec.number = index[0] != '\0' ? CTextToInt(index + 1) : 0;
        rec.probeNo = m_nNumber;
        const double x = CTextToDouble(r.Token(base + 9));
        const double y = CTextToDouble(r.Token(base + 10));
        const double z = CTextToDouble(r.Token(base + 11));
        rec.X = x;
        rec.Y = y;
        rec.Z = z;
        // The record is packed: the calculation writes into aligned values.
        double c[17];
        for (double& v : c)
            v = inf;
        if (m_pCalc != nullptr)
            m_pCalc->CalculateColor(x, y, z, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                    &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16]);
        rec.x = c[3];
        rec.y = c[4];
        rec.Lv = c[5];
        rec.LvfL = c[6];
        rec.ud = c[7];
        rec.vd = c[8];
        rec.T = c[9];
        rec.duv = c[10];
        rec.ld = c[15];
        rec.Pe = c[16];
        // All zero: the calculation gives +inf for every derived value.
        if (x == 0.0 && y == 0.0 && z == 0.0)
            rec.X = rec.Y = rec.Z = inf;
        rec.dT = CTextToDouble(r.Token(base + 7));
        rec.FMA = CTextToDouble(r.Token(base + 8));
    }
    return 0;
}
