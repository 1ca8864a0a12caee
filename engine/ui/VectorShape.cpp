/*
 * Builds the triangles and outline loops of a sprite shape, and can cut the result down to a
 * partial fill. Build chooses the parts and feeds them to a Builder, which appends corners, shades
 * and loops to one ShapeMesh; the mesh is then turned about the rectangle's centre. Filling is a
 * separate step on a finished mesh, so its cuts follow the screen axes even when the shape is
 * rotated. Throughout, y points up, angles run counter-clockwise from the right, and shades holds
 * one entry for every three corners.
 */
#include "engine/ui/VectorShape.h"

#include <algorithm>
#include <cmath>

namespace hb {
namespace {

constexpr int k_CircleSegments = 40;
// Steps per quarter turn, so a corner has 7 points, 15 degrees apart, and a rounded loop has 28.
constexpr int k_CornerSegments = 6;

Vector2 OnEllipse(Vector2 centre, Vector2 radii, float radians) {
    return {centre.x + std::cos(radians) * radii.x, centre.y + std::sin(radians) * radii.y};
}

// Keeps corners and shades in step: Triangle adds three of one and one of the other, and
// KeepInside later finds a triangle's shade at its corner index divided by 3.
class Builder {
public:
    explicit Builder(ShapeMesh& mesh) : m_Mesh(mesh) {}
    void Triangle(Vector2 a, Vector2 b, Vector2 c, float shade = 1) {
        m_Mesh.triangles.insert(m_Mesh.triangles.end(), {a, b, c});
        m_Mesh.shades.push_back(shade);
    }
    // A polygon that every point of which can be seen from `centre`, filled as a fan.
    void Fan(Vector2 centre, const std::vector<Vector2>& loop, float shade = 1, bool outline = true) {
        // The modulo joins the last point back to the first, so n points give n triangles and
        // callers must not repeat the first point at the end.
        for (size_t i = 0; i < loop.size(); ++i) Triangle(centre, loop[i], loop[(i + 1) % loop.size()], shade);
        if (outline) m_Mesh.outlines.push_back(loop);
    }
    // Fans from the first corner, giving n - 2 triangles. The loop must be convex, or triangles
    // would spill outside it.
    void Convex(const std::vector<Vector2>& loop, float shade = 1, bool outline = true) {
        for (size_t i = 1; i + 1 < loop.size(); ++i) Triangle(loop[0], loop[i], loop[i + 1], shade);
        if (outline) m_Mesh.outlines.push_back(loop);
    }
    // A band of width `width` along the segment a-b.
    void Stroke(Vector2 a, Vector2 b, float width, float shade = 1) {
        Vector2 along = math::Normalized(b - a);
        // The direction turned a quarter left, at half the width. From (0, 0) to (10, 0) with
        // width 2 it is (0, 1), so the band runs from y = -1 to y = 1 and ends flush with both
        // points.
        Vector2 side{-along.y * width * 0.5f, along.x * width * 0.5f};
        Convex({a - side, b - side, b + side, a + side}, shade);
    }

private:
    ShapeMesh& m_Mesh;
};

std::vector<Vector2> Ellipse(Vector2 centre, Vector2 radii, int segments = k_CircleSegments) {
    std::vector<Vector2> loop;
    // A negative count would become a huge size_t, hence the floor at 0; such a call returns an
    // empty loop.
    loop.reserve(static_cast<size_t>(std::max(segments, 0)));
    for (int i = 0; i < segments; ++i)
        loop.push_back(OnEllipse(centre, radii, 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments)));
    return loop;
}

std::vector<Vector2> RoundedLoop(const Rect& r, float radius) {
    // At most half the shorter side, so neighbouring arcs cannot cross: a 100 by 20 box asked for
    // radius 15 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0.0f) return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    std::vector<Vector2> loop;
    // Arc centres counter-clockwise from the bottom right. The order must match the start angles
    // below: -90, 0, 90 and 180 degrees.
    const Vector2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -math::kPi / 2 + static_cast<float>(corner) * math::kPi / 2;
        // Both ends of the arc are included; the straight sides arise from joining one corner's
        // last point to the next corner's first.
        for (int i = 0; i <= k_CornerSegments; ++i)
            loop.push_back(OnEllipse(centres[corner], {radius, radius},
                                     start + math::kPi / 2 * static_cast<float>(i) / k_CornerSegments));
    }
    return loop;
}

// Maps a point of the unit square (0..1 on both axes) into the rectangle.
struct UnitSpace {
    // v = 0 is the bottom edge, so shapes described through this stretch with the rectangle's
    // proportions.
    Rect r;
    Vector2 operator()(float u, float v) const { return {r.x + u * r.width, r.y + v * r.height}; }
};

void Build(const ShapeParameters& p, const Rect& rect, Builder& b) {
    UnitSpace at{rect};
    Vector2 centre = rect.Center();
    Vector2 radii{rect.width * 0.5f, rect.height * 0.5f};
    switch (p.shape) {
        case SpriteShape::Box: b.Convex({at(0, 0), at(1, 0), at(1, 1), at(0, 1)}); break;
        case SpriteShape::RoundedBox: b.Fan(centre, RoundedLoop(rect, p.cornerRadius)); break;
        case SpriteShape::Circle: b.Fan(centre, Ellipse(centre, radii)); break;
        case SpriteShape::Triangle: b.Convex({at(0, 0), at(1, 0), at(0.5f, 1)}); break;
        case SpriteShape::Diamond: b.Convex({at(0.5f, 0), at(1, 0.5f), at(0.5f, 1), at(0, 0.5f)}); break;
        case SpriteShape::Star: {
            int tips = std::max(p.points, 3);
            std::vector<Vector2> loop;
            for (int i = 0; i < tips * 2; ++i) {
                // Starts at the top and moves half a tip spacing each time. Five tips give 36
                // degree steps: a tip at 90, a notch at 126, the next tip at 162.
                float angle = math::kPi / 2 + math::kPi * static_cast<float>(i) / static_cast<float>(tips);
                float scale = (i % 2 == 0) ? 1.0f : std::clamp(p.innerRatio, 0.0f, 1.0f);
                loop.push_back(OnEllipse(centre, radii * scale, angle));
            }
            b.Fan(centre, loop);
            break;
        }
        case SpriteShape::Gear: {
            int teeth = std::max(p.points, 3);
            float inner = std::clamp(p.innerRatio, 0.1f, 1.0f);
            // The gaps between teeth never go deeper than 0.72 of the radius; a smaller ratio only
            // shrinks the hub. With 0.45 the root stays at 0.72 and the hub is 0.45 * 0.6 = 0.27.
            float root = std::max(inner, 0.72f);
            std::vector<Vector2> loop;
            for (int i = 0; i < teeth; ++i) {
                float a0 = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(teeth);
                float step = 2 * math::kPi / static_cast<float>(teeth);
                // Each tooth is a trapezium: root, two tip points, root. With 8 teeth the step is
                // 45 degrees and the first tooth has points at 0, 6.75, 20.25 and 27, leaving a
                // gap until 45.
                loop.push_back(OnEllipse(centre, radii * root, a0));
                loop.push_back(OnEllipse(centre, radii, a0 + step * 0.15f));
                loop.push_back(OnEllipse(centre, radii, a0 + step * 0.45f));
                loop.push_back(OnEllipse(centre, radii * root, a0 + step * 0.6f));
            }
            b.Fan(centre, loop);
            // The hub is a darker disc laid over the body, not a hole, so it must come after the
            // body and its area counts again.
            b.Fan(centre, Ellipse(centre, radii * inner * 0.6f, 20), 0.55f, false);
            break;
        }
        case SpriteShape::Heart: {
            // The classic heart curve, scaled from its own -16..16 by -17..12 box into the rect.
            std::vector<Vector2> loop;
            for (int i = 0; i < k_CircleSegments * 2; ++i) {
                float t = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(k_CircleSegments * 2);
                float x = 16 * std::pow(std::sin(t), 3.0f);
                float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // Shifts the curve's box to 0..1. At t = 0 the curve is at (0, 5), which lands in
                // the notch at (0.5, 0.76); at t = pi it is at (0, -17), the bottom tip at (0.5,
                // 0).
                loop.push_back(at((x + 16) / 32, (y + 17) / 29));
            }
            // The fan point lies on the axis below the notch, since it has to see the whole loop.
            b.Fan(at(0.5f, 0.45f), loop);
            break;
        }
        case SpriteShape::Arrow:
            // Shaft and head are separate because the whole arrow is not convex. Each adds its own
            // outline, so the edge where they meet is outlined too.
            b.Convex({at(0, 0.35f), at(0.55f, 0.35f), at(0.55f, 0.65f), at(0, 0.65f)});
            b.Convex({at(0.55f, 0.05f), at(1, 0.5f), at(0.55f, 0.95f)});
            break;
        case SpriteShape::Lock: {
            Rect body{rect.x, rect.y, rect.width, rect.height * 0.58f};
            b.Fan(body.Center(), RoundedLoop(body, std::min(body.width, body.height) * 0.12f));
            // The shackle: a half ring standing on the body.
            Vector2 hub = at(0.5f, 0.58f);
            Vector2 outer{rect.width * 0.36f, rect.height * 0.36f};
            // Leaves a band 0.14 of the width thick at the feet and 0.12 of the height thick at
            // the top.
            Vector2 inner{rect.width * 0.22f, rect.height * 0.24f};
            for (int i = 0; i < 16; ++i) {
                float a0 = math::kPi * static_cast<float>(i) / 16, a1 = math::kPi * static_cast<float>(i + 1) / 16;
                Vector2 o0 = OnEllipse(hub, outer, a0), o1 = OnEllipse(hub, outer, a1);
                Vector2 i0 = OnEllipse(hub, inner, a0), i1 = OnEllipse(hub, inner, a1);
                // Two triangles per slice of the ring. They go in directly, so the shackle adds no
                // outline loop.
                b.Triangle(o0, o1, i1, 0.85f);
                b.Triangle(o0, i1, i0, 0.85f);
            }
            b.Fan(at(0.5f, 0.3f), Ellipse(at(0.5f, 0.3f), {rect.width * 0.07f, rect.height * 0.07f}, 12), 0.35f,
                  false);
            break;
        }
        case SpriteShape::Coin:
            b.Fan(centre, Ellipse(centre, radii));
            b.Fan(centre, Ellipse(centre, radii * 0.72f), 0.8f, false);
            break;
        case SpriteShape::Gem: {
            std::vector<Vector2> crown{at(0.2f, 0.7f), at(0.8f, 0.7f), at(1, 0.55f), at(0, 0.55f)};
            b.Convex({at(0, 0.55f), at(1, 0.55f), at(0.5f, 0)}, 0.8f, false);
            b.Convex({at(0.2f, 0.7f), at(0.8f, 0.7f), at(1, 0.55f), at(0, 0.55f)}, 1.0f, false);
            b.Convex({at(0.35f, 0.7f), at(0.65f, 0.7f), at(0.5f, 0.55f)}, 1.15f, false);
            b.Convex({at(0, 0.55f), at(0.2f, 0.7f), at(0.8f, 0.7f), at(1, 0.55f), at(0.5f, 0)}, 1, false);
            break;
        }
        case SpriteShape::Check: {
            // Taken from the shorter side, so a stretched rectangle keeps both strokes equally
            // thick.
            float w = std::min(rect.width, rect.height) * 0.18f;
            b.Stroke(at(0.08f, 0.5f), at(0.4f, 0.18f), w);
            b.Stroke(at(0.4f, 0.18f), at(0.92f, 0.85f), w);
            break;
        }
        case SpriteShape::Cross: {
            float w = std::min(rect.width, rect.height) * 0.2f;
            b.Stroke(at(0.12f, 0.12f), at(0.88f, 0.88f), w);
            b.Stroke(at(0.12f, 0.88f), at(0.88f, 0.12f), w);
            break;
        }
    }
}

// Sutherland-Hodgman against the half-plane dot(n, p) <= limit.
std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& polygon, Vector2 n, float limit) {
    std::vector<Vector2> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float da = glm::dot(n, a) - limit, db = glm::dot(n, b) - limit;
        // Corners exactly on the line are kept here, and the strict comparisons below add no
        // crossing for them, so they do not appear twice.
        if (da <= 0) out.push_back(a);
        // The signs differ, so the divisor cannot be 0. With da = -1 and db = 3 the fraction is -1
        // / -4 = 0.25, a quarter of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// The kept side is where dot(normal, p) <= limit, so the normal points out of the region.
struct HalfPlane {
    Vector2 normal;
    float limit;
};

// Keeps the parts of every triangle inside all of `planes` (one convex region).
void KeepInside(const ShapeMesh& source, const std::vector<HalfPlane>& planes, ShapeMesh& out) {
    for (size_t t = 0; t + 2 < source.triangles.size(); t += 3) {
        std::vector<Vector2> poly{source.triangles[t], source.triangles[t + 1], source.triangles[t + 2]};
        for (const auto& plane : planes) {
            poly = ClipPolygon(poly, plane.normal, plane.limit);
            if (poly.size() < 3) break;
        }
        // Clipping a triangle by half-planes leaves a convex polygon, so a fan from its first
        // corner covers it. Two planes can leave five corners, hence three triangles, all with the
        // source's shade.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            out.triangles.insert(out.triangles.end(), {poly[0], poly[i], poly[i + 1]});
            out.shades.push_back(source.shades[t / 3]);
        }
    }
}

}  // namespace

float ShapeMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Half the cross product of two edges; the absolute value makes winding order irrelevant.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

ShapeMesh TessellateShape(const ShapeParameters& parameters, const Rect& rect) {
    ShapeMesh mesh;
    Builder builder(mesh);
    Build(parameters, rect, builder);
    if (parameters.rotation != 0) {
        float a = parameters.rotation * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
        Vector2 centre = rect.Center();
        auto turn = [&](Vector2& p) {
            Vector2 d = p - centre;
            p = centre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
        };
        // Triangles and outlines hold separate copies of the points, so both must be turned or the
        // outline would part from the fill.
        for (auto& p : mesh.triangles) turn(p);
        for (auto& loop : mesh.outlines)
            for (auto& p : loop) turn(p);
    }
    return mesh;
}

void ClipToFill(ShapeMesh& mesh, const Rect& rect, FillMethod method, float amount, int origin) {
    // A full fill returns before anything is rebuilt, which is why it keeps its outlines.
    if (method == FillMethod::None || amount >= 1) return;
    amount = std::max(amount, 0.0f);
    ShapeMesh out;
    switch (method) {
        case FillMethod::None: return;
        case FillMethod::Horizontal:
            // Both sides are negated to express "at least" as "at most". With x = 0, width 100 and
            // amount 0.25 this is -x <= -75, so x >= 75 stays.
            if (origin == 1) KeepInside(mesh, {{{-1, 0}, -(rect.x + rect.width * (1 - amount))}}, out);
            else KeepInside(mesh, {{{1, 0}, rect.x + rect.width * amount}}, out);
            break;
        case FillMethod::Vertical:
            if (origin == 1) KeepInside(mesh, {{{0, -1}, -(rect.y + rect.height * (1 - amount))}}, out);
            else KeepInside(mesh, {{{0, 1}, rect.y + rect.height * amount}}, out);
            break;
        case FillMethod::Radial360: {
            // The slice is cut into wedges of at most a quarter turn, each convex, so every
            // wedge is two half-planes through the centre.
            Vector2 centre = rect.Center();
            float sweep = amount * 2 * math::kPi;
            float direction = origin == 1 ? 1.0f : -1.0f;  // clockwise turns negative
            // The small margin stops rounding from adding a sliver wedge at the end. An amount of
            // 0.6 is 216 degrees: wedges of 90, 90 and 36. An amount of 0 runs no wedge and
            // empties the mesh.
            for (float done = 0; done < sweep - 1e-6f; done += math::kPi / 2) {
                float a0 = math::kPi / 2 + direction * done;
                float a1 = math::kPi / 2 + direction * std::min(done + math::kPi / 2, sweep);
                // The first clockwise quarter has d0 = (0, 1) and d1 = (1, 0), giving normals (-1,
                // 0) and (0, -1): the part right of and above the centre is kept.
                Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
                // Inside the wedge: on the turning side of d0 and the far side of d1.
                Vector2 n0 = direction > 0 ? Vector2{d0.y, -d0.x} : Vector2{-d0.y, d0.x};
                Vector2 n1 = direction > 0 ? Vector2{-d1.y, d1.x} : Vector2{d1.y, -d1.x};
                KeepInside(mesh, {{n0, glm::dot(n0, centre)}, {n1, glm::dot(n1, centre)}}, out);
            }
            break;
        }
    }
    // Replaced only now, because every wedge reads the uncut mesh.
    mesh = std::move(out);
}

}  // namespace hb
