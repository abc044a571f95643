#pragma once
// Generational handles. Every GameObject and component is an Object with a handle (slot,
// generation) in its World's ObjectTable. A Ref<T> tests false once its target is destroyed
// and never dereferences freed memory: `if (!GamePlayer)` is the whole existence check.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace gs {

class World;
class ObjectTable;

struct Handle {
    uint32_t index = 0; // 0 is the null slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

namespace detail {
class SlotBlock;
} // namespace detail

// Base of GameObject and Component: identity and the world it lives in.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Handle handle() const { return handle_; }
    World& world() const {
        assert(world_);
        return *world_;
    }
    // The slots its handle resolves in (shared with every Ref to it).
    const detail::SlotBlock* slots() const { return slots_; }

private:
    friend class ObjectTable;
    World* world_ = nullptr;
    const detail::SlotBlock* slots_ = nullptr;
    Handle handle_;
};

namespace detail {

// The slots of one world's table, shared by the table and every Ref into it: the block lives
// until the last of them lets go, so a Ref that outlives its world finds an emptied block and
// resolves to nothing instead of reading freed memory. Refs are used on the game thread only,
// so the count is a plain integer.
class SlotBlock {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    Object* resolve(Handle h) const noexcept {
        if (h.index >= slots.size()) return nullptr; // also every slot of a world that is gone
        const Slot& s = slots[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) delete this;
    }

    std::vector<Slot> slots; // slot 0 is the null slot and never resolves
    std::vector<uint32_t> free;

private:
    mutable uint32_t refs_ = 1;
};

} // namespace detail

// Slot storage with generation counters for one world. Does not own the objects.
class ObjectTable {
public:
    explicit ObjectTable(World& world) : world_(world), block_(new detail::SlotBlock) {
        block_->slots.push_back({0, 0});
    }
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;
    // Every handle into this world stops resolving; Refs still held keep the emptied block.
    ~ObjectTable() {
        block_->slots.clear();
        block_->free.clear();
        block_->release();
    }

    Object* resolve(Handle h) const noexcept { return block_->resolve(h); }

    void insert(Object& object) {
        auto& slots = block_->slots;
        auto& free = block_->free;
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = &object;
        object.world_ = &world_;
        object.slots_ = block_;
        object.handle_ = {index, slots[index].generation};
    }

    // The handle stops resolving at once; the slot is reused with a new generation.
    void erase(Object& object) {
        auto& s = block_->slots[object.handle_.index];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        block_->free.push_back(object.handle_.index);
    }

private:
    World& world_;
    detail::SlotBlock* block_;
};

namespace detail {
[[noreturn]] void deadRef();
} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { // NOLINT: implicit on purpose, `Ref<GameObject> r = &go;`
        if (target) hold(target->slots(), target->handle());
    }
    Ref(T& target) : Ref(&target) {} // NOLINT
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { // NOLINT
        hold(other.table(), other.handle());
    }
    Ref(const Ref& other) { hold(other.slots_, other.handle_); }
    Ref(Ref&& other) noexcept : slots_(other.slots_), handle_(other.handle_) {
        other.slots_ = nullptr;
        other.handle_ = {};
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(slots_, other.slots_);
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Ref() {
        if (slots_) slots_->release();
    }

    // The target, or nullptr once it (or its whole world) is destroyed.
    T* get() const {
        static_assert(std::is_base_of_v<Object, T>);
        return slots_ ? static_cast<T*>(slots_->resolve(handle_)) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Dereferencing an empty Ref is a programming error and stops the program with a message,
    // in every build (never undefined behaviour). Test with `if (ref)` first.
    T* operator->() const {
        T* t = get();
        if (!t) detail::deadRef();
        return t;
    }
    T& operator*() const { return *operator->(); }

    // Narrows to a derived type; empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    Handle handle() const { return handle_; }
    // The slot block it resolves in; null for a Ref that never had a target.
    const detail::SlotBlock* table() const { return slots_; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slots_ == b.slots_ && a.handle_ == b.handle_;
    }

private:
    void hold(const detail::SlotBlock* slots, Handle handle) {
        if (!slots) return;
        slots->retain();
        slots_ = slots;
        handle_ = handle;
    }

    const detail::SlotBlock* slots_ = nullptr;
    Handle handle_;
};

} // namespace gs
