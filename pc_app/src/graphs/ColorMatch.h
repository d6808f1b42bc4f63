// One row of a colour-matching table: the three matching functions at one
// wavelength.
#pragma once

namespace Chroma {

class ColorMatch {
public:
    ColorMatch(int waveLine, double xBar, double yBar, double zBar)
        : m_xBar(xBar), m_yBar(yBar), m_zBar(zBar), m_WaveLine(waveLine)
    {
    }

    double& getxBar() { return m_xBar; }
    const double& getxBar() const { return m_xBar; }
    double& getyBar() { return m_yBar; }
    const double& getyBar() const { return m_yBar; }
    void setyBar(double v) { m_yBar = v; }
    double& getzBar() { return m_zBar; }
    const double& getzBar() const { return m_zBar; }
    // Wavelength in nm.
    int& getWaveLine() { return m_WaveLine; }
    const int& getWaveLine() const { return m_WaveLine; }
    void setWaveLine(int v) { m_WaveLine = v; }

private:
    double m_xBar;
    double m_yBar;
    double m_zBar;
    int m_WaveLine;
};

}  // namespace Chroma
