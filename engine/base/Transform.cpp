/*
 * Stores placement relative to the parent and works out world values by walking up the hierarchy
 * on each read, so no cached matrix can go stale. World setters convert their input into the
 * parent's space and store the local result. Hierarchy questions are passed to the owning
 * SceneObject, which holds the real links. Angles set in degrees are remembered beside the
 * quaternion and dropped when the rotation is set in another way.
 */
#include "engine/base/Transform.h"

#include "engine/base/SceneObject.h"

namespace hb {

void Transform::SetLocalPosition(Vector3 p) {
    m_LocalPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length because the inverse conversions use the conjugate as the inverse.
    m_LocalRotation = glm::normalize(q);
    m_HasLocalEuler = false;
    Touch();
}

Vector3 Transform::LocalEulerAngles() const {
    return m_HasLocalEuler ? m_LocalEuler : math::ToEuler(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    // This call clears the remembered angles, so they are stored after it. Setting 370 degrees
    // therefore reads back as 370, not as an equivalent angle.
    SetLocalRotation(math::Euler(degrees));
    m_LocalEuler = degrees;
    m_HasLocalEuler = true;
}

void Transform::CopyLocalPlacement(const Transform& other) {
    m_LocalPosition = other.m_LocalPosition;
    m_LocalRotation = other.m_LocalRotation;
    m_LocalScale = other.m_LocalScale;
    m_LocalEuler = other.m_LocalEuler;
    m_HasLocalEuler = other.m_HasLocalEuler;
    Touch();
}

Vector3 Transform::EulerAngles() const { return Parent() ? math::ToEuler(Rotation()) : LocalEulerAngles(); }

void Transform::SetEulerAngles(Vector3 degrees) {
    // Without a parent, world and local rotation are the same, so the local setter can keep the
    // exact degrees.
    if (Parent()) SetRotation(math::Euler(degrees));
    else SetLocalEulerAngles(degrees);
}

void Transform::SetLocalScale(Vector3 s) {
    m_LocalScale = s;
    Touch();
}

Transform* Transform::Parent() const {
    SceneObject* p = Owner().Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {

// T * R * S without the two products: the rotation's columns scaled, then the translation.
Matrix4 LocalMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Matrix4 m;
    m[0] = Vector4(r[0] * scale.x, 0);
    m[1] = Vector4(r[1] * scale.y, 0);
    m[2] = Vector4(r[2] * scale.z, 0);
    m[3] = Vector4(position, 1);
    return m;
}

// `parent * local` for two placements, whose bottom rows are (0, 0, 0, 1).
Matrix4 Compose(const Matrix4& parent, const Matrix4& local) {
    const glm::mat3 p(parent);
    Matrix4 m;
    // The parent's 3x3 part turns and scales the axes, and its translation is added only to the
    // last column. A parent at x = 10 with scale 2 puts a local x of 1 at 12.
    for (int c = 0; c < 3; ++c) m[c] = Vector4(p * Vector3(local[c]), 0);
    m[3] = Vector4(p * Vector3(local[3]) + Vector3(parent[3]), 1);
    return m;
}

}  // namespace

Matrix4 Transform::LocalToWorld() const {
    Matrix4 world = LocalMatrix(m_LocalPosition, m_LocalRotation, m_LocalScale);
    // Goes from the nearest parent outwards, so each further one is applied on the left.
    for (const Transform* p = Parent(); p; p = p->Parent())
        world = Compose(LocalMatrix(p->m_LocalPosition, p->m_LocalRotation, p->m_LocalScale), world);
    return world;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
    // The local position is already in the parent's space, so the conversion starts there and
    // skips this object's own rotation and scale.
    const Transform* p = Parent();
    return p ? p->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    if (!p) return m_LocalRotation;
    Quaternion world = m_LocalRotation;
    // Ancestors multiply from the left, outermost last; normalising afterwards removes the
    // rounding drift of the chain.
    for (; p; p = p->Parent()) world = p->m_LocalRotation * world;
    return glm::normalize(world);
}

Vector3 Transform::LossyScale() const {
    // A plain product per axis that ignores rotations, so it is approximate when a rotated object
    // sits under an unevenly scaled parent.
    if (Transform* p = Parent()) return p->LossyScale() * m_LocalScale;
    return m_LocalScale;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = Parent()) m_LocalPosition = p->InverseTransformPoint(world);
    else m_LocalPosition = world;
    Touch();
}

void Transform::SetRotation(Quaternion world) {
    // Takes the parent's world rotation off the left, the reverse of how Rotation puts it on.
    if (Transform* p = Parent()) m_LocalRotation = glm::normalize(glm::conjugate(p->Rotation()) * world);
    else m_LocalRotation = glm::normalize(world);
    m_HasLocalEuler = false;
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * math::kForward; }
Vector3 Transform::Right() const { return Rotation() * math::kRight; }
Vector3 Transform::Up() const { return Rotation() * math::kUp; }

void Transform::SetForward(Vector3 direction) { SetRotation(math::LookRotation(direction, math::kUp)); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation at each level: with scale 2, no rotation and position
    // x = 5, a local x of 1 becomes 7.
    for (const Transform* t = this; t; t = t->Parent())
        local = t->m_LocalPosition + t->m_LocalRotation * (t->m_LocalScale * local);
    return local;
}

// Undone from the root down, each level's translation, rotation and scale in turn.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = Parent();
    // The recursion reaches the root before anything is undone; x = 7 under position 5 and scale 2
    // comes back as 1.
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return (glm::conjugate(m_LocalRotation) * (inParent - m_LocalPosition)) / m_LocalScale;
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

// World rotations are unit quaternions, so the conjugate is the inverse.
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::conjugate(Rotation()) * world; }

Vector3 Transform::TransformVector(Vector3 local) const {
    // Like TransformPoint but without translation, so the result keeps scale and does not depend
    // on position.
    for (const Transform* t = this; t; t = t->Parent()) local = t->m_LocalRotation * (t->m_LocalScale * local);
    return local;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled, so a length of 1 moves one world unit whatever the
    // object's scale.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * Rotation());
    else SetLocalRotation(m_LocalRotation * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself by the same rotation, so it
    // keeps the same side towards the point.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Owner().SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return Owner().ChildCount(); }

Transform* Transform::GetChild(int index) const {
    SceneObject* c = Owner().Child(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = Owner().Find(path);
    return o ? &o->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // A transform counts as its own child here, unlike in IsDescendantOf.
    return this == &ancestor || Owner().IsDescendantOf(ancestor.Owner());
}

Transform& Transform::Root() const { return Owner().Root().GetTransform(); }

uint64_t Transform::ChangeStamp() const {
    uint64_t stamp = m_Changes;
    // Adding the ancestors' counts lets a change higher up show in this stamp without visiting
    // descendants when it happens.
    for (Transform* p = Parent(); p; p = p->Parent()) stamp += p->m_Changes;
    return stamp;
}

}  // namespace hb
