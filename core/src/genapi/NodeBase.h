#pragma once
// The engine's node base, the operand helpers and the node map.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "korvantis/Error.h"
#include "korvantis/Exception.h"
#include "korvgenapi/INode.h"
#include "korvgenapi/INodeMap.h"
#include "korvgenapi/IPort.h"

namespace pugi {
class xml_node;
}

namespace Korvantis::GenApi::detail {

class Loader;
class Node;
class NodeMapImpl;
class PortNode;
class RegisterBase;

// The public operation a thread is in ("IInteger::SetValue"), with the file and line that
// implement it: what a failure of the engine names as its function, file and line.
struct Operation {
    const char* name;
    const char* file;
    int line;
};

// Makes op the thread's operation for its lifetime, unless an outer one is in force already
// (a public call made from within another names the outer one).
class OpScope {
public:
    explicit OpScope(const Operation& op) noexcept : prev_(current_) {
        if (!current_) current_ = &op;
    }
    ~OpScope() { current_ = prev_; }
    OpScope(const OpScope&) = delete;
    OpScope& operator=(const OpScope&) = delete;
    static const Operation* Current() noexcept { return current_; }

private:
    const Operation* prev_;
    static thread_local const Operation* current_;
};

#define KORV_GENAPI_OP(name)                                                                     \
    static constexpr ::Korvantis::GenApi::detail::Operation korvOperation_{name, __FILE_NAME__,   \
                                                                          __LINE__};            \
    const ::Korvantis::GenApi::detail::OpScope korvOpScope_(korvOperation_)

// Raises code with "Node '<name>': <what>", naming the thread's operation.
[[noreturn]] void Raise(Error code, const std::string& node, const std::string& what);
// Raises code with the message as it is, naming the thread's operation.
[[noreturn]] void RaiseMessage(Error code, const std::string& message);

EAccessMode Combine(EAccessMode a, EAccessMode b) noexcept;

// A property given as a constant or through a node.
struct IntOperand {
    Node* node = nullptr;
    int64_t value = 0;
    bool present = false;
    int64_t Get(bool ignoreCache) const;
};
struct FloatOperand {
    Node* node = nullptr;
    double value = 0.0;
    bool present = false;
    double Get(bool ignoreCache) const;
};

class Node : public virtual INode {
public:
    Node(NodeMapImpl* map, std::string name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // INode / IBase
    EAccessMode GetAccessMode() const override;
    GenICam::gcstring GetName(bool FullQualified = false) const override;
    ENameSpace GetNameSpace() const override { return nameSpace_; }
    EVisibility GetVisibility() const override;
    ECachingMode GetCachingMode() const override;
    bool IsCachable() const override { return GetCachingMode() != NoCache; }
    int64_t GetPollingTime() const override { return pollingTime_; }
    GenICam::gcstring GetToolTip() const override { return toolTip_; }
    GenICam::gcstring GetDescription() const override { return description_; }
    GenICam::gcstring GetDisplayName() const override { return displayName_.empty() ? name_ : displayName_; }
    GenICam::gcstring GetDeviceName() const override;
    bool IsFeature() const override { return isFeature_; }
    bool IsStreamable() const override { return streamable_; }
    void InvalidateNode() override;
    void ImposeAccessMode(EAccessMode mode) override;
    void ImposeVisibility(EVisibility visibility) override;
    void GetChildren(node_vector& children) const override;
    void GetParents(node_vector& parents) const override;
    INodeMap* GetNodeMap() const override;
    CallbackHandleType RegisterCallback(CNodeCallback* callback) override;
    bool DeregisterCallback(CallbackHandleType handle) override;

    // ---- engine side; the node map's lock is held ----
    const std::string& Name() const noexcept { return name_; }
    EAccessMode Access();
    void Invalidate() noexcept {
        accessValid_ = false;
        fastAccess_.store(_UndefinedAccesMode, std::memory_order_release);
        DropFast();
        DropCache();
    }

    // Lock-free answer to a plain read (no verify, cache allowed): the last value read,
    // kept while nothing the node depends on has changed. A sequence lock: odd while
    // there is no such value; writers (under the node map's lock) bump it.
    bool FastGet(int64_t& value) const noexcept {
        const uint64_t s1 = fastSeq_.load(std::memory_order_acquire);
        if (s1 & 1) return false;
        // Acquire on the value: a value stored after a later invalidation makes the second
        // look at the sequence see that invalidation.
        value = fastValue_.load(std::memory_order_acquire);
        return fastSeq_.load(std::memory_order_relaxed) == s1;
    }
    void DropFast() noexcept {
        const uint64_t s = fastSeq_.load(std::memory_order_relaxed);
        if (!(s & 1)) fastSeq_.store(s + 1, std::memory_order_release);
    }
    // Keeps a value just read under the lock, when a later read may be answered with it.
    void KeepFast(int64_t value) noexcept {
        if (volatileDeps_ || Volatile() || !accessValid_ || !IsReadable(access_)) return;
        const uint64_t s = fastSeq_.load(std::memory_order_relaxed);
        if (!(s & 1)) return;
        fastValue_.store(value, std::memory_order_release);
        fastSeq_.store(s + 1, std::memory_order_release);
    }
    void CheckReadable();
    void CheckWritable();
    virtual bool ValueCacheValid() const;
    // True when the node's own value is read from the port on every read.
    virtual bool Volatile() const { return false; }

    // The node as a register (nullptr when it is none); cheaper than a dynamic_cast.
    virtual RegisterBase* AsRegister() noexcept { return nullptr; }

    // Roles as an operand of other nodes.
    virtual bool IsInt() const { return false; }
    virtual bool IsFloat() const { return false; }
    virtual bool IsStr() const { return false; }
    virtual int64_t IntGet(bool ignoreCache);
    virtual void IntSet(int64_t value, bool verify);
    virtual int64_t IntMin();
    virtual int64_t IntMax();
    virtual int64_t IntInc() { return 1; }
    virtual double FloatGet(bool ignoreCache) { return static_cast<double>(IntGet(ignoreCache)); }
    virtual void FloatSet(double value, bool verify);
    virtual double FloatMin() { return static_cast<double>(IntMin()); }
    virtual double FloatMax() { return static_cast<double>(IntMax()); }
    virtual std::string StrGet(bool ignoreCache);
    virtual void StrSet(const std::string& value, bool verify);
    virtual int64_t StrMaxLen();

    // Loading: Own() consumes the elements of the node's type, Load() runs them all, Finish()
    // checks what must be there once every element has been seen.
    virtual void Load(Loader& ld, const pugi::xml_node& el);
    virtual bool Own(Loader& ld, const pugi::xml_node& child);
    virtual void Finish(Loader&) {}
    bool Common(Loader& ld, const pugi::xml_node& child);

    // Node-map bookkeeping, read by NodeMapImpl.
    NodeMapImpl* map_;
    std::string name_;
    int line_ = 0;
    bool hidden_ = false;  // inline formula nodes: not listed, not found by name
    std::vector<Node*> deps_;          // what the node's value, limits and access read
    std::vector<Node*> valueDeps_;     // the part of deps_ a read of the value follows
    std::vector<Node*> links_;         // further children (features, entries)
    std::vector<Node*> parents_;
    std::vector<Node*> invalidators_;  // pInvalidator: changes of these invalidate this node
    std::vector<Node*> selected_;      // pSelected: nodes this selector selects
    std::vector<Node*> dependents_;    // direct: nodes to invalidate when this one changes
    std::vector<std::pair<CallbackHandleType, CNodeCallback*>> callbacks_;
    uint64_t stamp_ = 0;
    int64_t pollElapsed_ = 0;
    bool volatileDeps_ = false;  // some node this one reads is volatile
    uint8_t busy_ = 0;           // Reentry bits of the evaluations in progress
    bool writeAround_ = false;   // some register the value reads is WriteAround
    uint64_t dropStamp_ = 0;     // NodeMapImpl::DropSources' visit mark
    uint64_t walkStamp_ = 0;     // NodeMapImpl::ForEachDependent's visit mark
    bool closureKept_ = false;   // closure_ holds every node that depends on this one
    std::vector<Node*> closure_;
    std::vector<Node*> targets_;  // nodes this one selects or invalidates explicitly

    // Properties.
    ENameSpace nameSpace_ = Custom;
    EVisibility visibility_ = Beginner;
    EVisibility imposedVisibility_ = _UndefinedVisibility;
    std::string toolTip_, description_, displayName_;
    int64_t pollingTime_ = -1;
    bool streamable_ = false;
    bool isFeature_ = false;
    Node* pIsImplemented_ = nullptr;
    Node* pIsAvailable_ = nullptr;
    Node* pIsLocked_ = nullptr;
    EAccessMode imposedXml_ = RW;
    EAccessMode imposedRuntime_ = _UndefinedAccesMode;
    ERepresentation representation_ = _UndefinedRepresentation;
    std::string unit_;
    EDisplayNotation notation_ = fnAutomatic;
    int64_t precision_ = 6;

protected:
    // The access mode before predicates and impositions.
    virtual EAccessMode BaseAccess() { return RW; }
    virtual void DropCache() noexcept {}
    // The node's own Representation and Unit, else those of the node its pValue names.
    ERepresentation Representation() const noexcept {
        if (representation_ != _UndefinedRepresentation) return representation_;
        const Node* v = ValueNode();
        return v ? v->Representation() : PureNumber;
    }
    const std::string& Unit() const noexcept {
        const Node* v = ValueNode();
        return (unit_.empty() && v) ? v->Unit() : unit_;
    }
    // The node a plain pValue makes this one stand for (no conversion between them).
    virtual const Node* ValueNode() const noexcept { return nullptr; }
    [[noreturn]] void Fail(Error code, const std::string& what) const { Raise(code, name_, what); }
    // Public-call frames: a read under the lock, a write whose callbacks fire after it.
    template <class F>
    auto Locked(F&& f) const;
    template <class F>
    void Writing(F&& f) const;

private:
    bool Predicate(Node* p) noexcept;
    bool accessValid_ = false;
    EAccessMode access_ = NI;
    // access_ while accessValid_, else _UndefinedAccesMode: GetAccessMode's answer without
    // the lock. Stored only under the node map's lock, together with those two.
    std::atomic<EAccessMode> fastAccess_{_UndefinedAccesMode};
    std::atomic<uint64_t> fastSeq_{1};
    std::atomic<int64_t> fastValue_{0};
};

// Marks one kind of evaluation of a node as in progress. Limits, predicates and copies may
// refer back to a node (the load refuses cycles only among value references), so an
// evaluation that reaches its own node again fails that one read with
// KORV_ERR_GENICAM_RUNTIME instead of recursing.
class Reentry {
public:
    enum : uint8_t { Value = 1, Access = 2, Limits = 4, Copies = 8 };
    Reentry(Node* n, uint8_t what) : n_(n), what_(what) {
        if (n->busy_ & what) Raise(KORV_ERR_GENICAM_RUNTIME, n->Name(), "reference cycle: the node is read again while it is evaluated");
        n->busy_ |= what;
    }
    ~Reentry() { n_->busy_ &= static_cast<uint8_t>(~what_); }
    Reentry(const Reentry&) = delete;
    Reentry& operator=(const Reentry&) = delete;

private:
    Node* n_;
    uint8_t what_;
};

// The node map: owns the nodes, the lock and the pending callbacks.
class NodeMapImpl final : public INodeMap {
public:
    explicit NodeMapImpl(std::string deviceName);
    ~NodeMapImpl() override;

    void GetNodes(node_vector& nodes) const override;
    INode* GetNode(const GenICam::gcstring& name) const override;
    uint64_t GetNumNodes() const override { return order_.size(); }
    INode* GetNodeByIndex(uint64_t index) const override { return index < order_.size() ? order_[index] : nullptr; }
    void InvalidateNodes() const override;
    bool Connect(IPort* port, const GenICam::gcstring& portName) const override;
    bool Connect(IPort* port) const override;
    GenICam::gcstring GetDeviceName() const override { return deviceName_; }
    void Poll(int64_t elapsedTime) override;

    // Recursive lock of the map; callbacks queued while it is held fire after the outermost
    // holder has released it.
    class Guard {
    public:
        explicit Guard(const NodeMapImpl& m) : m_(m) {
            m_.mutex_.lock();
            ++m_.depth_;
        }
        ~Guard() {
            --m_.depth_;
            m_.mutex_.unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const NodeMapImpl& m_;
    };

    template <class F>
    void WriteOp(F&& f) const {
        try {
            Guard g(*this);
            f();
        } catch (...) {
            FirePending(true);
            throw;
        }
        FirePending(false);
    }

    // n changed: invalidate its dependents (and n itself when asked) and queue the callbacks
    // of n and its dependents.
    void Changed(Node* n, bool invalidateSelf) const;
    // Drops the cached values of everything n's value reads, down to the registers.
    void DropSources(Node* n) const;
    // Calls f for every node that depends on n, directly or not (n itself excluded), nearest
    // first; f may change the map (re-entering this). The set is found by a walk of the
    // direct dependents and kept with n while the map's budget allows: kept for every node,
    // a chain of N nodes would take memory N * N / 2.
    template <class F>
    void ForEachDependent(Node* n, F&& f) const {
        if (n->closureKept_) {
            for (Node* d : n->closure_) f(d);
            return;
        }
        std::vector<Node*> found = spareWalks_.empty() ? std::vector<Node*>() : std::move(spareWalks_.back());
        if (!spareWalks_.empty()) spareWalks_.pop_back();
        CollectDependents(n, found);
        if (found.size() <= closureBudget_) {
            closureBudget_ -= found.size();
            n->closure_.assign(found.begin(), found.end());
            n->closureKept_ = true;
        }
        struct GiveBack {
            const NodeMapImpl& m;
            std::vector<Node*>& v;
            ~GiveBack() {
                v.clear();
                if (m.spareWalks_.size() < m.spareWalks_.capacity()) m.spareWalks_.push_back(std::move(v));
            }
        } giveBack{*this, found};
        for (Node* d : found) f(d);
    }
    // Entries of the dependents' sets kept with their nodes (ForEachDependent) the map may
    // still take: a number of each node's worth.
    static constexpr std::size_t kKeptDependentsPerNode = 64;
    mutable std::size_t closureBudget_ = 0;
    void FirePending(bool swallow) const;

    Node* Find(std::string_view name) const;
    // Takes the node; false (leaving it with the caller) when one of its name is there.
    bool Add(std::unique_ptr<Node>& node);
    CallbackHandleType NewHandle() const { return nextHandle_++; }

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> order_;
    std::unordered_map<std::string_view, Node*> byName_;
    std::vector<Node*> polled_;
    std::vector<PortNode*> ports_;
    std::string deviceName_;

private:
    void Queue(Node* n) const;

    mutable std::recursive_mutex mutex_;
    mutable int depth_ = 0;
    mutable uint64_t epoch_ = 0;
    mutable uint64_t dropMark_ = 0;
    mutable std::vector<Node*> dropWork_;
    void CollectDependents(Node* n, std::vector<Node*>& out) const;
    mutable uint64_t walkMark_ = 0;
    // Buffers of ForEachDependent, kept for reuse (as many as nested walks need, up to 8).
    mutable std::vector<std::vector<Node*>> spareWalks_ = [] {
        std::vector<std::vector<Node*>> v;
        v.reserve(8);
        return v;
    }();
    mutable CallbackHandleType nextHandle_ = 1;
    mutable std::vector<std::pair<Node*, CallbackHandleType>> pending_;
    mutable std::exception_ptr insideError_;
};

template <class F>
auto Node::Locked(F&& f) const {
    NodeMapImpl::Guard g(*map_);
    return f();
}

template <class F>
void Node::Writing(F&& f) const {
    map_->WriteOp(std::forward<F>(f));
}

}  // namespace Korvantis::GenApi::detail
