// The instrument object's flicker weighting-factor profiles and files; the
// work is that of FlickerFactorProfile.h.
#include "FlickerFactorProfile.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2ProbeImpl.h"

// Gathers the object's profile state into the one struct that the flicker_profile functions work
// on. The braces fill it by position, so the order here must match what SProfiles expects. Nothing
// is copied back after a setter has run, so a change lasts only where the struct refers to the
// member itself. Each caller takes the lock before building it.
flicker_profile::SProfiles MXSDK2MxImpl::FlickerProfiles()
{
    return flicker_profile::SProfiles{m_nFlickerProfile,
                                      m_sDefaultFlickerProfile,
                                      m_sUserFlickerProfile,
                                      m_vecFlickerFileText,
                                      m_pCalc,
                                      [this](int profile) {
                                          // Passes a profile number on to the probes, skipping
                                          // empty map entries. The lambda captures this, so the
                                          // struct must not outlive the instrument object.
                                          for (auto& entry : m_mapProbe)
                                              if (entry.second != nullptr)
                                                  entry.second->SetFlickerWeightProfile(profile);
                                      }};
}

// A trigger thread waiting in a read holds this same lock, so even this plain query can block
// until that read ends.
int MXSDK2MxImpl::GetCurrentFlickerSensitivityFactorProfile(int* profile)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return flicker_profile::GetCurrentProfile(FlickerProfiles(), profile);
}

int MXSDK2MxImpl::SetCurrentFlickerSensitivityFactorProfile(int profile)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    // Declared after hold and therefore destroyed before it, so the struct exists only while the
    // lock is held.
    flicker_profile::SProfiles p = FlickerProfiles();
    return flicker_profile::SetCurrentProfile(p, profile);
}

int MXSDK2MxImpl::GetFlickerSensitivityFactorAttribs(int profile, double* start, double* end, double* step,
                                                     unsigned* count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return flicker_profile::GetAttribs(FlickerProfiles(), profile, start, end, step, count);
}

int MXSDK2MxImpl::SetFlickerSensitivityFactorAttribs(int profile, double start, double end, double step, unsigned count)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    flicker_profile::SProfiles p = FlickerProfiles();
    return flicker_profile::SetAttribs(p, profile, start, end, step, count);
}

// The three-argument form fetches gains alone through GetGains; the five-argument overload below
// goes through GetData. As gain is a bare pointer, count is the only size passed with it.
int MXSDK2MxImpl::GetFlickerSensitivityFactorData(int profile, unsigned count, double* gain)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return flicker_profile::GetGains(FlickerProfiles(), profile, count, gain);
}

int MXSDK2MxImpl::GetFlickerSensitivityFactorData(int profile, unsigned count, int* format, double* a, double* b)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return flicker_profile::GetData(FlickerProfiles(), profile, count, format, a, b);
}

int MXSDK2MxImpl::SetFlickerSensitivityFactorData(int profile, unsigned count, double* gain)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    flicker_profile::SProfiles p = FlickerProfiles();
    return flicker_profile::SetGains(p, profile, count, gain);
}

// Chosen over the gain-only form by its format and second array; both arrays share the single
// count.
int MXSDK2MxImpl::SetFlickerSensitivityFactorData(int profile, unsigned count, int format, double* a, double* b)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    flicker_profile::SProfiles p = FlickerProfiles();
    return flicker_profile::SetData(p, profile, count, format, a, b);
}

int MXSDK2MxImpl::SaveFlickerSensitivityFactorToFile(int profile, const char* path)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    return flicker_profile::SaveToFile(FlickerProfiles(), profile, path);
}

// The lock stays held until the file work is done, so a slow path delays other users of the
// instrument.
int MXSDK2MxImpl::LoadFlickerSensitivityFactorFromFile(int profile, const char* path)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    flicker_profile::SProfiles p = FlickerProfiles();
    return flicker_profile::LoadFromFile(p, profile, path);
}
