#pragma once
// Placement of a scene object relative to its parent. World values are computed through
// the parent chain on demand, so nothing goes stale when a parent moves.
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace hb {

class Transform final : public Component {
public:
    [[nodiscard]] Vector3 LocalPosition() const noexcept { return m_LocalPosition; }
    [[nodiscard]] Quaternion LocalRotation() const noexcept { return m_LocalRotation; }
    [[nodiscard]] Vector3 LocalScale() const noexcept { return m_LocalScale; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    // The last Euler angles set are kept and read back as they were (as editors do), so
    // reading, adding and writing back turns smoothly past 90 degrees and a full turn;
    // a rotation set any other way is read through the quaternion.
    [[nodiscard]] Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    // Position, rotation (with the kept Euler angles) and scale of `other`, relative to
    // this transform's own parent.
    void CopyLocalPlacement(const Transform& other);

    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] Quaternion Rotation() const;
    [[nodiscard]] Vector3 LossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetPositionAndRotation(Vector3 world, Quaternion rotation);
    // For a root object these are the local angles, kept the same way.
    [[nodiscard]] Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);

    [[nodiscard]] Vector3 Forward() const;
    [[nodiscard]] Vector3 Right() const;
    [[nodiscard]] Vector3 Up() const;
    void SetForward(Vector3 direction);

    [[nodiscard]] Matrix4 LocalToWorld() const;
    [[nodiscard]] Matrix4 WorldToLocal() const;
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const;
    [[nodiscard]] Vector3 TransformVector(Vector3 local) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = math::kUp);

    [[nodiscard]] Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    // Finds a descendant by a slash-separated path of names ("Body/Head").
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& Root() const;

    // Grows on every change of this transform or an ancestor's; the physics bridge uses
    // it to notice moved objects cheaply.
    [[nodiscard]] uint64_t ChangeStamp() const;

private:
    friend class SceneObject;
    void Touch() noexcept { ++m_Changes; }

    Vector3 m_LocalPosition{0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalEuler{0};  // the last Euler angles set, while m_HasLocalEuler
    bool m_HasLocalEuler = false;
    Vector3 m_LocalScale{1};
    uint64_t m_Changes = 0;
};

}  // namespace hb
