// Leaving the analyzer and the user (Lv-xy) calibration modes: the
// instrument's start-up sends both.
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2ProbeImpl.h"
#include "ResultCodes.h"

MXSDK2ProbeImpl* MXSDK2MxImpl::DisplayProbe() {
  if (m_pMemory == nullptr) return nullptr;
  auto it = m_mapProbe.find(m_pMemory->GetDisplayProbeNo());
  return it == m_mapProbe.end() ? nullptr : it->second;
}

int MXSDK2MxImpl::ResetAnalyzerCalMode() {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "CAL,0");
  if (rc != kMxOk) return rc;
  m_sPrptyMxStatus.analyzerCalMode = 0;
  for (int& done : m_sPrptyMxStatus.analyzerCalColorDone) done = 0;
  if (MXSDK2ProbeImpl* probe = DisplayProbe()) probe->m_nAnalyzerCalMode = 0;
  return kMxOk;
}

int MXSDK2MxImpl::ResetLvxyCalMode() {
  bool locked = false;
  Lock hold = TakeLock(&locked);
  Reply reply;
  const int rc = Exchange(reply, 1, -1, "UCS,0");
  if (rc != kMxOk) return rc;
  m_nLvxyCalMode = 0;
  for (int& done : m_aLvxyCalDone) done = 0;
  for (int& done : m_aNDMeasured) done = 0;
  if (MXSDK2ProbeImpl* probe = DisplayProbe()) probe->m_nLvxyCalMode = 0;
  return kMxOk;
}
