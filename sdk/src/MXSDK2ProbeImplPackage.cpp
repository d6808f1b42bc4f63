// Package measurement data: the batch of measurements that an instrument
// body keeps, read back with one multi-line reply and turned into records.
#include <cstring>
#include <limits>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "CalcFunctions.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbeImplInternal.h"

namespace {
constexpr int kFieldsPerLine = 12;
}  // namespace

int MXSDK2ProbeImpl::GetPackageData(tagMXSDK2PackageData* records, unsigned long* count) {
  Lock lock(m_pConnectionMutex);
  if (!IsMXBodyType()) return 433;
  const int n = m_nPackageCount;
  if (n <= 0) return 401;
  if (records == nullptr || count == nullptr) return 410;
  if (static_cast<unsigned long>(n) > *count) {
    *count = static_cast<unsigned long>(n);
    return 430;
  }
  // The reply of n lines must fit the reply buffer's tokens; a count the
  // buffer cannot carry is refused before anything is sent.
  if (n * kFieldsPerLine > Reply::kMaxTokens) return 402;

  char command[kCommandBufferSize];
  FormatCommand(command, sizeof command, "DTR,%d", m_nNumber);
  Reply r;
  const int rc = Exchange(command, r, Split::CountEmpty, n);
  if (rc != 0) return rc;
  // Every line must carry its twelve fields before any record is filled.
  if (r.count < n * kFieldsPerLine) return 426;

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
    for (double& v : c) v = inf;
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
    if (x == 0.0 && y == 0.0 && z == 0.0) rec.X = rec.Y = rec.Z = inf;
    rec.dT = CTextToDouble(r.Token(base + 7));
    rec.FMA = CTextToDouble(r.Token(base + 8));
  }
  return 0;
}
