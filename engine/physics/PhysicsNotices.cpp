// Trigger and collision notices: after each step the touching pairs are copied out of
// Bullet, compared with the previous step's and delivered.
#include <algorithm>
#include <array>
#include <bit>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/Engine.h"

namespace hb {

using namespace physics_detail;

namespace {

// The notice hooks are protected members of Component; naming them through a class
// derived from it is the one way to reach them without widening Component's interface.
struct NoticeHooks : Component {
    static constexpr auto k_Entered = &NoticeHooks::OnTriggerEntered;
    static constexpr auto k_Exited = &NoticeHooks::OnTriggerExited;
    static constexpr auto k_Collided = &NoticeHooks::OnCollided;
};

template <typename Fn>
void Guarded(Component& receiver, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Engine::ReportCallbackError(&receiver, step, e.what());
    } catch (...) {
        Engine::ReportCallbackError(&receiver, step, "unknown exception");
    }
}

// The shape reported by one side of a contact point.
ShapeRecord* Resolve(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == k_ShapeObject) return static_cast<ShapeRecord*>(object->getUserPointer());
    if (object->getUserIndex() != k_BodyObject) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (index >= 0 && index < static_cast<int>(body->solids.size())) return body->solids[static_cast<size_t>(index)];
    return body->solids.size() == 1 ? body->solids.front() : nullptr;
}

Vector3 VelocityOf(const ShapeRecord& shape) {
    if (!shape.body || !shape.body->rigid) return Vector3{0};
    return FromBt(shape.body->OriginVelocity());
}

// The step's lists trade places (the sort's two, this step's pairs and the last step's),
// so each is given room to spare whenever it is short: a list sized to each new high
// would be made again for every few more points as the count wanders with the herd. The
// first room covers a battle's few hundred pairs (shots crossing the towers' ranges), so
// a busy moment long after the start needs no more.
template <typename T>
void KeepRoomFor(std::vector<T>& list, size_t count) {
    constexpr size_t k_FirstRoom = 512;
    if (list.capacity() < count) list.reserve(std::max(count + count / 2, k_FirstRoom));
}

// A touching point of a step (or an overlapping pair of trigger spheres), to be sorted
// by its pair of shapes: the places of the two in the world's list, which is in id order,
// lower first. `found` is its place in the list of what was found.
struct PointKey {
    uint64_t pair;
    uint32_t found;
};

// Sorts by pair, byte by byte over the bits the pairs use. Each pass keeps the order of
// equal bytes, so the points of one pair stay in Bullet's order. `scratch` keeps its
// room from step to step.
void SortKeys(std::vector<PointKey>& keys, std::vector<PointKey>& scratch, int bits) {
    KeepRoomFor(scratch, keys.size());
    scratch.resize(keys.size());
    for (int shift = 0; shift < bits; shift += 8) {
        std::array<uint32_t, 257> start{};
        for (const PointKey& k : keys) ++start[((k.pair >> shift) & 255) + 1];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;  // one byte for all
        for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        for (const PointKey& k : keys) scratch[start[(k.pair >> shift) & 255]++] = k;
        keys.swap(scratch);
    }
}

struct FoundPoint {
    ShapeRecord* recordLo;
    ShapeRecord* recordHi;
    RawContact contact;  // read for solid pairs only
};

// Receivers of one side of a pair: the components on the shape's object, then those on
// its body's object when that is another one. Transforms take no notices.
void CollectReceivers(const CollisionShape& shape, const PhysicsBody* body, std::vector<Ref<Component>>& out) {
    out.clear();
    const SceneObject& own = shape.Owner();
    for (const auto& c : own.Components())
        if (c.get() != &own.GetTransform()) out.emplace_back(c.get());
    if (body && &body->Owner() != &own)
        for (const auto& c : body->Owner().Components())
            if (c.get() != &body->Owner().GetTransform()) out.emplace_back(c.get());
}

bool CanReceive(const Component* receiver) { return receiver && receiver->IsActiveAndEnabled(); }

void DeliverTrigger(NoticeKind kind, const PairState& pair, bool fromLo, std::vector<Ref<Component>>& receivers) {
    const Ref<CollisionShape>& self = fromLo ? pair.shapeLo : pair.shapeHi;
    const Ref<CollisionShape>& other = fromLo ? pair.shapeHi : pair.shapeLo;
    const Ref<PhysicsBody>& body = fromLo ? pair.bodyLo : pair.bodyHi;
    if (!self || !other) return;
    CollectReceivers(*self, body.Get(), receivers);
    const bool entered = kind == NoticeKind::TriggerEntered;
    for (const auto& ref : receivers) {
        Component* receiver = ref.Get();
        CollisionShape* otherShape = other.Get();
        if (!self || !otherShape) return;
        if (!CanReceive(receiver)) continue;
        Guarded(*receiver, entered ? "OnTriggerEntered" : "OnTriggerExited", [&] {
            (receiver->*(entered ? NoticeHooks::k_Entered : NoticeHooks::k_Exited))(*otherShape);
        });
    }
}

// Fills a Collision kept from step to step, so that its contact list stops allocating.
void MakeCollision(const PairState& pair, bool fromLo, const std::vector<RawContact>& contacts, Collision& c) {
    c.contacts.clear();
    c.impulse = Vector3{0};
    c.thisShape = fromLo ? pair.shapeLo : pair.shapeHi;
    c.shape = fromLo ? pair.shapeHi : pair.shapeLo;
    c.body = fromLo ? pair.bodyHi : pair.bodyLo;
    const Vector3 own = fromLo ? pair.velocityLo : pair.velocityHi;
    const Vector3 other = fromLo ? pair.velocityHi : pair.velocityLo;
    c.relativeVelocity = other - own;
    c.contacts.reserve(pair.contactCount);
    for (uint32_t i = 0; i < pair.contactCount; ++i) {
        const RawContact& raw = contacts[pair.firstContact + i];
        ContactPoint p;
        p.point = raw.point;
        p.normal = fromLo ? raw.normalTowardsLo : -raw.normalTowardsLo;
        p.separation = raw.separation;
        p.thisShape = c.thisShape;
        p.otherShape = c.shape;
        c.impulse += p.normal * raw.impulse;
        c.contacts.push_back(p);
    }
}

void DeliverCollision(const PairState& pair, bool fromLo, const std::vector<RawContact>& contacts,
                      std::vector<Ref<Component>>& receivers, Collision& collision) {
    const Ref<CollisionShape>& self = fromLo ? pair.shapeLo : pair.shapeHi;
    if (!self || !(fromLo ? pair.shapeHi : pair.shapeLo)) return;
    CollectReceivers(*self, (fromLo ? pair.bodyLo : pair.bodyHi).Get(), receivers);
    MakeCollision(pair, fromLo, contacts, collision);
    for (const auto& ref : receivers) {
        Component* receiver = ref.Get();
        if (!collision.thisShape || !collision.shape) return;
        if (!CanReceive(receiver)) continue;
        Guarded(*receiver, "OnCollided", [&] { (receiver->*NoticeHooks::k_Collided)(collision); });
    }
}

}  // namespace

void PhysicsWorld::Impl::HarvestAndDeliver() {
    // The lists are kept from step to step so that a warm step allocates nothing; no
    // notice ever starts another harvest, so nothing below runs twice at once.
    static std::vector<PointKey> keys, sortScratch;
    static std::vector<FoundPoint> found;
    static std::vector<PairState> current, previous;
    static std::vector<RawContact> currentContacts;
    static std::vector<size_t> exited, entered, collided;
    static std::vector<Ref<Component>> receivers;
    static Collision collision;
    keys.clear();
    found.clear();
    current.clear();
    currentContacts.clear();
    exited.clear();
    entered.clear();
    collided.clear();

    // 1. Copy every touching point out of Bullet, keyed by its pair of shapes, and the
    //    trigger spheres the near callback found overlapping.
    const int slotBits = std::bit_width(shapes.size());
    const auto add = [slotBits](ShapeRecord* r0, ShapeRecord* r1) -> RawContact& {
        if (r0->id > r1->id) std::swap(r0, r1);
        keys.push_back({uint64_t{r0->slot} << slotBits | r1->slot, static_cast<uint32_t>(found.size())});
        return found.emplace_back(FoundPoint{r0, r1, {}}).contact;
    };
    const int manifolds = dispatcher.getNumManifolds();
    size_t most = sphereTouches.size();
    for (int i = 0; i < manifolds; ++i) most += static_cast<size_t>(dispatcher.getManifoldByIndexInternal(i)->getNumContacts());
    KeepRoomFor(keys, most);
    KeepRoomFor(found, most);
    KeepRoomFor(current, most);
    size_t solidPoints = 0;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* body0 = m->getBody0();
        const btCollisionObject* body1 = m->getBody1();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ShapeRecord* r0 = Resolve(body0, pt.m_index0);
            ShapeRecord* r1 = Resolve(body1, pt.m_index1);
            if (!r0 || !r1 || !Allowed(*r0, *r1)) continue;
            const bool trigger = r0->trigger || r1->trigger;
            // Bullet keeps points a little apart from touching; a trigger counts only
            // real overlap, so that leaving it is not delayed by the contact margin.
            if (trigger && pt.getDistance() > 0) continue;
            if (!trigger && !(r0->body && r0->body->Dynamic()) && !(r1->body && r1->body->Dynamic())) continue;
            RawContact& contact = add(r0, r1);
            if (trigger) continue;
            ++solidPoints;
            const Vector3 normalOn0 = FromBt(pt.m_normalWorldOnB);  // points from body1 to body0
            contact.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            contact.normalTowardsLo = r0->id > r1->id ? -normalOn0 : normalOn0;
            contact.separation = pt.getDistance();
            contact.impulse = pt.getAppliedImpulse();
        }
    }
    for (const SphereTouch& touch : sphereTouches)
        if (Allowed(*touch.a, *touch.b)) add(touch.a, touch.b);
    SortKeys(keys, sortScratch, 2 * slotBits);

    // 2. Group the points into this step's pairs. Only a collision hands its contacts and
    //    velocities on (they are few beside the trigger pairs); a trigger notice names the
    //    other shape alone.
    KeepRoomFor(currentContacts, solidPoints);
    for (size_t i = 0; i < keys.size();) {
        const PointKey& first = keys[i];
        const FoundPoint& point = found[first.found];
        PairState pair;
        pair.lo = point.recordLo->id;
        pair.hi = point.recordHi->id;
        pair.shapeLo = point.recordLo->shapeRef;
        pair.shapeHi = point.recordHi->shapeRef;
        if (point.recordLo->body) pair.bodyLo = point.recordLo->body->bodyRef;
        if (point.recordHi->body) pair.bodyHi = point.recordHi->body->bodyRef;
        pair.trigger = point.recordLo->trigger || point.recordHi->trigger;
        pair.firstContact = static_cast<uint32_t>(currentContacts.size());
        if (!pair.trigger) {
            pair.velocityLo = VelocityOf(*point.recordLo);
            pair.velocityHi = VelocityOf(*point.recordHi);
        }
        for (; i < keys.size() && keys[i].pair == first.pair; ++i)
            if (!pair.trigger) currentContacts.push_back(found[keys[i].found].contact);
        pair.contactCount = static_cast<uint32_t>(currentContacts.size()) - pair.firstContact;
        current.push_back(pair);
    }

    // 3. Compare with the last step. A pair that ended because one of its shapes was
    //    switched off or destroyed (its registration is gone) ends without a notice.
    const auto stillRegistered = [](const Ref<CollisionShape>& ref, uint64_t id) {
        const CollisionShape* s = ref.Get();
        return s && s->m_Record && s->m_Record->id == id;
    };
    size_t a = 0, b = 0;
    while (a < pairs.size() || b < current.size()) {
        if (b == current.size() || (a < pairs.size() && pairs[a].KeyLess(current[b]))) {
            const PairState& gone = pairs[a];
            if (gone.trigger && stillRegistered(gone.shapeLo, gone.lo) && stillRegistered(gone.shapeHi, gone.hi))
                exited.push_back(a);
            ++a;
        } else if (a == pairs.size() || current[b].KeyLess(pairs[a])) {
            (current[b].trigger ? entered : collided).push_back(b);
            ++b;
        } else {
            ++a;
            ++b;
        }
    }

    // 4. This step's pairs become the world's, handed over rather than copied: nothing
    //    but this harvest reads or writes them, so the callbacks (which may add, remove or
    //    move anything) cannot disturb the lists the notices are read from.
    previous.swap(pairs);
    pairs.swap(current);
    contacts.swap(currentContacts);
    for (size_t i : exited)
        for (bool fromLo : {true, false}) DeliverTrigger(NoticeKind::TriggerExited, previous[i], fromLo, receivers);
    for (size_t i : entered)
        for (bool fromLo : {true, false}) DeliverTrigger(NoticeKind::TriggerEntered, pairs[i], fromLo, receivers);
    for (size_t i : collided)
        for (bool fromLo : {true, false}) DeliverCollision(pairs[i], fromLo, contacts, receivers, collision);
    collision.contacts.clear();  // keeps its room, holds nobody
    collision.shape = {};
    collision.body = {};
    collision.thisShape = {};
}

}  // namespace hb
