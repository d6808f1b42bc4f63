// A range in normalised coordinates (a zoom or selection box): left and
// right are X fractions, top and bottom Y fractions.
//
// Width and height are the differences at construction; the setters move
// one field only.
#pragma once

namespace Chroma {

class RealRect {
public:
    RealRect() = default;
    RealRect(double left, double top, double right, double bottom)
        : m_right(right), m_left(left), m_bottom(bottom), m_top(top), m_width(right - left), m_height(bottom - top)
    {
    }

    double& getRight() { return m_right; }
    const double& getRight() const { return m_right; }
    void setRight(double v) { m_right = v; }
    double& getLeft() { return m_left; }
    const double& getLeft() const { return m_left; }
    void setLeft(double v) { m_left = v; }
    double& getBottom() { return m_bottom; }
    const double& getBottom() const { return m_bottom; }
    void setBottom(double v) { m_bottom = v; }
    double& getTop() { return m_top; }
    const double& getTop() const { return m_top; }
    void setTop(double v) { m_top = v; }
    double& getWidth() { return m_width; }
    const double& getWidth() const { return m_width; }
    void setWidth(double v) { m_width = v; }
    double& getHeight() { return m_height; }
    const double& getHeight() const { return m_height; }

private:
    double m_right = 0.0;
    double m_left = 0.0;
    double m_bottom = 0.0;
    double m_top = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
};

}  // namespace Chroma
