/*
 * Produces the fixed line geometry of the 3-D view's axes, lettering and grids and loads it into
 * scene nodes. The builder functions keep no state and return plain segment lists, with the
 * strokes of each letter written out as coordinates. Both chromaticity systems start from one
 * shared list and append their own letters. FillLineNode is the step that turns a list into the
 * vertex, colour and index arrays a node draws from, so it runs after a builder and can be
 * repeated on the same node.
 */
#include "colourvolume/SceneViewNodes.h"

namespace Chroma {

namespace {

using V = Vector3<float>;

// GL clamps colour components to 1, so 64 and 255 look the same on the screen. A darker shade
// needs components between 0 and 1.
const V kBlack(0, 0, 0);
const V kWhite(255, 255, 255);
const V kGlyph(64, 64, 64);

// A glyph stroke in the plane z = 0.
SceneSegment Flat(float x0, float y0, float x1, float y1) { return {V(x0, y0, 0), V(x1, y1, 0), kGlyph, kGlyph}; }

// The letters of the vertical axis stand upright in the plane y = 0, which Flat cannot express.
SceneSegment Stroke(V from, V to) { return {from, to, kGlyph, kGlyph}; }

// With GL's smooth shading the line fades from black at the origin to its full colour at the tip.
SceneSegment Axis(V to, V colour) { return {kBlack, to, kBlack, colour}; }

SceneSegment GridLine(V from, V to) { return {from, to, kGlyph, kGlyph}; }

// Y axis and letter Y, then the two chromaticity axes: the first six
// segments of both chromaticity systems.
std::vector<SceneSegment> ChromaticityAxes()
{
    return {{kBlack, V(0, 0, 100), kWhite, kWhite}, Stroke(V(0, 0, 110), V(0, 0, 105)),
            Stroke(V(-3, 0, 115), V(0, 0, 110)),    Stroke(V(3, 0, 115), V(0, 0, 110)),
            {kBlack, V(256, 0, 0), kWhite, kWhite}, {kBlack, V(0, 256, 0), kWhite, kWhite}};
}

}  // namespace

std::vector<SceneSegment> LabAxesSegments()
{
    // L* runs along z, a* along x and b* along y. The a* and b* axes are built from two halves so
    // that each end has its own colour: magenta and cyan for a*, yellow and blue for b*. Letters
    // begin 5 units past the tip, as 166.4 + 5 = 171.4, and three crossing strokes form an
    // asterisk.
    return {
        Axis(V(0, 0, 120), kWhite),
        // L*
        Stroke(V(3, 0, 125), V(-3, 0, 125)),
        Stroke(V(-3, 0, 125), V(-3, 0, 135)),
        Stroke(V(5, 0, 135), V(5, 0, 131)),
        Stroke(V(3.33f, 0, 134.2f), V(6.66f, 0, 131.8f)),
        Stroke(V(3.33f, 0, 131.8f), V(6.66f, 0, 134.2f)),
        Axis(V(166.4f, 0, 0), V(255, 0, 255)),
        // a*
        Flat(171.4f, 2, 173.4f, 3),
        Flat(173.4f, 3, 175.4f, 3),
        Flat(175.4f, 3, 176.4f, 2),
        Flat(176.4f, 2, 176.4f, -2),
        Flat(176.4f, -2, 177.4f, -3),
        Flat(176.4f, -2, 175.4f, -3),
        Flat(175.4f, -3, 172.4f, -3),
        Flat(172.4f, -3, 171.4f, -2),
        Flat(171.4f, -2, 171.4f, -1),
        Flat(171.4f, -1, 172.4f, 0.5f),
        Flat(172.4f, 0.5f, 176.4f, 0.5f),
        Flat(180.4f, 7, 180.4f, 3),
        Flat(178.73f, 6.2f, 182.06f, 3.8f),
        Flat(178.73f, 3.8f, 182.06f, 6.2f),
        Axis(V(-166.4f, 0, 0), V(0, 255, 255)),
        Axis(V(0, 166.4f, 0), V(255, 255, 0)),
        // b*
        Flat(-3, 181.4f, -3, 171.4f),
        Flat(-3, 175.9f, -1, 177.4f),
        Flat(-1, 177.4f, 1, 177.4f),
        Flat(1, 177.4f, 3, 175.9f),
        Flat(3, 175.9f, 3, 172.9f),
        Flat(3, 172.9f, 1, 171.4f),
        Flat(1, 171.4f, -1, 171.4f),
        Flat(-1, 171.4f, -3, 172.9f),
        Flat(5, 181.4f, 5, 177.4f),
        Flat(3.33f, 180.6f, 6.66f, 178.2f),
        Flat(3.33f, 178.2f, 6.66f, 180.6f),
        Axis(V(0, -166.4f, 0), V(0, 0, 255)),
    };
}

std::vector<SceneSegment> XyAxesSegments()
{
    std::vector<SceneSegment> segments = ChromaticityAxes();
    segments.insert(segments.end(), {
                                        // x
                                        Flat(262, 3, 266, -3),
                                        Flat(266, 3, 262, -3),
                                        // y
                                        Flat(-2, 267, 0.3f, 263.5f),
                                        Flat(2, 267, 0.3f, 263.5f),
                                        Flat(0.3f, 263.5f, -1.5f, 261),
                                    });
    return segments;
}

std::vector<SceneSegment> UvAxesSegments()
{
    // The primes are the short single strokes beside the letters, at x = 267 and x = 4.
    std::vector<SceneSegment> segments = ChromaticityAxes();
    segments.insert(segments.end(), {
                                        // u'
                                        Flat(262, 3, 262, 0),
                                        Flat(262, 0, 262.3f, -1.5f),
                                        Flat(262.3f, -1.5f, 263, -2.5f),
                                        Flat(263, -2.5f, 264, -3),
                                        Flat(264, -3, 264.8f, -3),
                                        Flat(264.8f, -3, 266, -1.8f),
                                        Flat(266, 3, 266, -3),
                                        Flat(267, 6, 267, 4),
                                        // v'
                                        Flat(-2, 267, 0, 261),
                                        Flat(2, 267, 0, 261),
                                        Flat(4, 270, 4, 268),
                                    });
    return segments;
}

std::vector<SceneSegment> LabGridSegments()
{
    // Equal to the length of the a* and b* axes in LabAxesSegments, so the frame passes through
    // their tips. Change both together.
    const float e = 166.4f;
    std::vector<SceneSegment> segments;
    // Sixteen distances with a line on either side of the centre make 32 lines per direction. Zero
    // is left out because the axes run there.
    for (int d = 10; d <= 160; d += 10) {
        segments.push_back(GridLine(V(-e, float(-d), 0), V(e, float(-d), 0)));
        segments.push_back(GridLine(V(-e, float(d), 0), V(e, float(d), 0)));
    }
    for (int d = 10; d <= 160; d += 10) {
        segments.push_back(GridLine(V(float(-d), -e, 0), V(float(-d), e, 0)));
        segments.push_back(GridLine(V(float(d), -e, 0), V(float(d), e, 0)));
    }
    segments.push_back(GridLine(V(-e, -e, 0), V(e, -e, 0)));
    segments.push_back(GridLine(V(-e, e, 0), V(e, e, 0)));
    segments.push_back(GridLine(V(-e, -e, 0), V(-e, e, 0)));
    segments.push_back(GridLine(V(e, -e, 0), V(e, e, 0)));
    return segments;
}

std::vector<SceneSegment> ChromaticityGridSegments()
{
    std::vector<SceneSegment> segments;
    for (int i = 10; i <= 250; i += 10) {
        const float d = float(i);
        segments.push_back(GridLine(V(d, 0, 0), V(d, 256, 0)));
        segments.push_back(GridLine(V(0, d, 0), V(256, d, 0)));
    }
    for (int i = 10; i <= 250; i += 10) {
        const float d = float(i);
        segments.push_back(GridLine(V(d, 0, 0), V(d, 0, 100)));
        // The walls are 100 high, so height lines stop at 90, and the top edges are added at the
        // end. Per wall that makes 25 upright and 9 level lines.
        if (i < 100)
            segments.push_back(GridLine(V(0, 0, d), V(256, 0, d)));
    }
    for (int i = 10; i <= 250; i += 10) {
        const float d = float(i);
        segments.push_back(GridLine(V(0, d, 0), V(0, d, 100)));
        if (i < 100)
            segments.push_back(GridLine(V(0, 0, d), V(0, 256, d)));
    }
    // Closes the box at 256 and at height 100, which the steps of 10 up to 250 do not reach. The
    // edges starting at the origin are left to the axes nodes.
    segments.push_back(GridLine(V(256, 0, 0), V(256, 256, 0)));
    segments.push_back(GridLine(V(0, 256, 0), V(256, 256, 0)));
    segments.push_back(GridLine(V(256, 0, 0), V(256, 0, 100)));
    segments.push_back(GridLine(V(0, 256, 0), V(0, 256, 100)));
    segments.push_back(GridLine(V(0, 0, 100), V(0, 256, 100)));
    segments.push_back(GridLine(V(0, 0, 100), V(256, 0, 100)));
    return segments;
}

void FillLineNode(SceneNode& node, const std::vector<SceneSegment>& segments)
{
    node.topology = LINE_LIST;
    // Emptying the arrays first makes a refill replace the old lines.
    node.vertices.clear();
    node.colors.clear();
    node.indices.clear();
    for (const SceneSegment& s : segments) {
        // Vertex and colour are pushed in pairs, so one index addresses both: segment 1 owns
        // entries 2 and 3.
        node.vertices.push_back(s.from);
        node.colors.push_back(s.fromColour);
        node.vertices.push_back(s.to);
        node.colors.push_back(s.toColour);
    }
    // A line list takes its indices two by two, and no vertex is shared between segments, so plain
    // counting is enough.
    for (std::size_t i = 0; i < node.vertices.size(); ++i)
        node.indices.push_back(i);
}

}  // namespace Chroma
