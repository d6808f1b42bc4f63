// A pixel rectangle of a graph's plot (y grows downwards, so top < bottom).
//
// Width and height are fixed when the rectangle is built: the setters move
// one field only. The mapping from normalised coordinates reads left, width,
// bottom and height; the clamping reads the four edges.
#pragma once

namespace Chroma {

class Rect {
public:
    Rect() = default;
    Rect(int left, int top, int right, int bottom)
        : m_right(right), m_left(left), m_bottom(bottom), m_top(top), m_width(right - left), m_height(bottom - top)
    {
    }

    int& getRight() { return m_right; }
    const int& getRight() const { return m_right; }
    void setRight(int v) { m_right = v; }
    int& getLeft() { return m_left; }
    const int& getLeft() const { return m_left; }
    void setLeft(int v) { m_left = v; }
    int& getBottom() { return m_bottom; }
    const int& getBottom() const { return m_bottom; }
    void setBottom(int v) { m_bottom = v; }
    int& getTop() { return m_top; }
    const int& getTop() const { return m_top; }
    void setTop(int v) { m_top = v; }
    int& getWidth() { return m_width; }
    const int& getWidth() const { return m_width; }
    void setWidth(int v) { m_width = v; }
    int& getHeight() { return m_height; }
    const int& getHeight() const { return m_height; }

private:
    int m_right = 0;
    int m_left = 0;
    int m_bottom = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace Chroma
