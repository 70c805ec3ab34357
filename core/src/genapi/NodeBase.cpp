/*
 * Resolves access modes, carries invalidation through the dependency graph and delivers change
 * callbacks for the nodes of a map. A change goes through Changed, which drops cached state of the
 * node and its dependents and queues their callbacks; FirePending later delivers those meant for
 * outside the lock. Access modes are computed on demand and kept until invalidated, except on
 * nodes that depend on volatile ones. Errors raised through RaiseMessage carry the operation
 * current on the thread, if there is one.
 */
#include "genapi/NodeBase.h"

#include <algorithm>
#include <limits>

#include "genapi/NodeKinds.h"

namespace Korvantis::GenApi::detail {

thread_local const Operation* OpScope::current_ = nullptr;

void RaiseMessage(Error code, const std::string& message) {
    if (const Operation* op = OpScope::Current())
        throw Korvantis::Exception(op->line, op->file, op->name, message.c_str(), code);
    KORV_THROW(code, message);
}

void Raise(Error code, const std::string& node, const std::string& what) {
    RaiseMessage(code, "Node '" + node + "': " + what);
}

// Keeps the directions both modes allow: RW with WO gives WO, while RO with WO leaves none and
// gives NA. Values outside NI to RW count as RW, so an undefined imposed mode restricts nothing.
EAccessMode Combine(EAccessMode a, EAccessMode b) noexcept {
    const auto norm = [](EAccessMode m) { return (m >= NI && m <= RW) ? m : RW; };
    a = norm(a);
    b = norm(b);
    if (a == NI || b == NI) return NI;
    if (a == NA || b == NA) return NA;
    const bool r = IsReadable(a) && IsReadable(b);
    const bool w = IsWritable(a) && IsWritable(b);
    return r ? (w ? RW : RO) : (w ? WO : NA);
}

int64_t IntOperand::Get(bool ignoreCache) const { return node ? node->IntGet(ignoreCache) : value; }
double FloatOperand::Get(bool ignoreCache) const { return node ? node->FloatGet(ignoreCache) : value; }

Node::Node(NodeMapImpl* map, std::string name) : map_(map), name_(std::move(name)) {}
Node::~Node() = default;

EAccessMode Node::GetAccessMode() const {
    // The acquire pairs with the release store in Access, so a cached mode is returned without the
    // lock. The undefined value means that none is kept and sends the caller through Access.
    const EAccessMode m = fastAccess_.load(std::memory_order_acquire);
    if (m != _UndefinedAccesMode) return m;
    return Locked([&] { return const_cast<Node*>(this)->Access(); });
}

GenICam::gcstring Node::GetName(bool FullQualified) const {
    if (!FullQualified) return name_;
    return (nameSpace_ == Standard ? "Std::" : "Cust::") + name_;
}

EVisibility Node::GetVisibility() const {
    NodeMapImpl::Guard g(*map_);
    // An imposed level can only hide the node further: Expert imposed on a Guru node leaves it at
    // Guru.
    if (imposedVisibility_ >= Beginner && imposedVisibility_ <= Invisible)
        return std::max(visibility_, imposedVisibility_);
    return visibility_;
}

ECachingMode Node::GetCachingMode() const {
    if (Volatile() || volatileDeps_) return NoCache;
    return writeAround_ ? WriteAround : WriteThrough;
}

GenICam::gcstring Node::GetDeviceName() const { return map_->GetDeviceName(); }

void Node::InvalidateNode() {
    KORV_GENAPI_OP("INode::InvalidateNode");
    Writing([&] { map_->Changed(this, true); });
}

void Node::ImposeAccessMode(EAccessMode mode) {
    KORV_GENAPI_OP("INode::ImposeAccessMode");
    if ((mode < NI || mode > RW) && mode != _UndefinedAccesMode)
        Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "access mode " + std::to_string(int(mode)) + " is not defined");
    Writing([&] {
        imposedRuntime_ = mode;
        Invalidate();
        // The access of dependents may rest on this node through their predicates, so their cached
        // modes must go too.
        map_->ForEachDependent(this, [](Node* d) { d->Invalidate(); });
    });
}

void Node::ImposeVisibility(EVisibility visibility) {
    if ((visibility < Beginner || visibility > Invisible) && visibility != _UndefinedVisibility)
        Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "visibility " + std::to_string(int(visibility)) + " is not defined");
    NodeMapImpl::Guard g(*map_);
    imposedVisibility_ = visibility;
}

void Node::GetChildren(node_vector& children) const {
    children.clear();
    const auto add = [&](Node* n) {
        if (std::find(children.begin(), children.end(), n) == children.end()) children.push_back(n);
    };
    for (Node* n : deps_) {
        if (!n->hidden_) add(n);
        else for (Node* h : n->deps_) add(h);  // an inline formula stands for what it reads
    }
    for (Node* n : links_) add(n);
}

void Node::GetParents(node_vector& parents) const {
    parents.clear();
    for (Node* n : parents_) {
        if (!n->hidden_) parents.push_back(n);
        else for (Node* p : n->parents_) parents.push_back(p);
    }
}

INodeMap* Node::GetNodeMap() const { return map_; }

CallbackHandleType Node::RegisterCallback(CNodeCallback* callback) {
    KORV_GENAPI_OP("INode::RegisterCallback");
    if (!callback) Fail(KORV_ERR_GENICAM_INVALID_ARGUMENT, "null callback");
    NodeMapImpl::Guard g(*map_);
    const CallbackHandleType h = map_->NewHandle();
    callbacks_.emplace_back(h, callback);
    return h;
}

bool Node::DeregisterCallback(CallbackHandleType handle) {
    NodeMapImpl::Guard g(*map_);
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const auto& c) { return c.first == handle; });
    if (it == callbacks_.end()) return false;
    callbacks_.erase(it);
    return true;
}

// An unreadable or failing predicate counts as false. Under pIsImplemented or pIsAvailable this
// takes the node away; under pIsLocked it leaves the node unlocked.
bool Node::Predicate(Node* p) noexcept {
    try {
        if (!IsReadable(p->Access())) return false;
        return p->IsInt() ? p->IntGet(false) != 0 : p->FloatGet(false) != 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

EAccessMode Node::Access() {
    if (accessValid_) return access_;
    // Entered before the predicates are evaluated, as these can lead back to this node.
    Reentry guard(this, Reentry::Access);
    EAccessMode m;
    // The order decides which answer wins: a node neither implemented nor available reports NI,
    // and the lock is not evaluated for it. A predicate that is not set restricts nothing.
    if (pIsImplemented_ && !Predicate(pIsImplemented_)) {
        m = NI;
    } else if (pIsAvailable_ && !Predicate(pIsAvailable_)) {
        m = NA;
    } else {
        m = BaseAccess();
        if (m != NI && m != NA) {
            // Locking removes the write direction: RW becomes RO and WO becomes NA.
            if (pIsLocked_ && Predicate(pIsLocked_)) m = Combine(m, RO);
            m = Combine(Combine(m, imposedXml_), imposedRuntime_);
        }
    }
    // A mode resting on volatile nodes can change without any invalidation, so it is computed at
    // each call.
    if (!volatileDeps_) {
        access_ = m;
        accessValid_ = true;
        fastAccess_.store(m, std::memory_order_release);
    }
    return m;
}

namespace {
const char* AccessText(EAccessMode m) {
    switch (m) {
        case NI: return "not implemented";
        case NA: return "not available";
        case WO: return "write-only";
        case RO: return "read-only";
        default: return "read-write";
    }
}
}  // namespace

void Node::CheckReadable() {
    const EAccessMode m = Access();
    if (!IsReadable(m)) Fail(KORV_ERR_GENICAM_ACCESS, std::string("node is not readable (") + AccessText(m) + ")");
}

void Node::CheckWritable() {
    const EAccessMode m = Access();
    if (!IsWritable(m)) Fail(KORV_ERR_GENICAM_ACCESS, std::string("node is not writable (") + AccessText(m) + ")");
}

bool Node::ValueCacheValid() const {
    // One volatile node anywhere down the value path is enough to make the cached value unusable.
    for (const Node* d : valueDeps_)
        if (!d->ValueCacheValid()) return false;
    return !Volatile();
}

int64_t Node::IntGet(bool) { Fail(KORV_ERR_GENICAM_LOGICAL, "node has no integer value"); }
void Node::IntSet(int64_t, bool) { Fail(KORV_ERR_GENICAM_LOGICAL, "node has no integer value"); }
int64_t Node::IntMin() { return std::numeric_limits<int64_t>::min(); }
int64_t Node::IntMax() { return std::numeric_limits<int64_t>::max(); }
void Node::FloatSet(double value, bool verify) {
    // Written as a negated range test so that NaN fails too. The bounds lie inside the int64_t
    // range, which keeps the cast below defined.
    if (!(value >= -9.2e18 && value <= 9.2e18)) Fail(KORV_ERR_GENICAM_OUT_OF_RANGE, "value out of range");
    // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    IntSet(static_cast<int64_t>(value < 0 ? value - 0.5 : value + 0.5), verify);
}
std::string Node::StrGet(bool) { Fail(KORV_ERR_GENICAM_LOGICAL, "node has no string value"); }
void Node::StrSet(const std::string&, bool) { Fail(KORV_ERR_GENICAM_LOGICAL, "node has no string value"); }
int64_t Node::StrMaxLen() { Fail(KORV_ERR_GENICAM_LOGICAL, "node has no string value"); }

// ---- node map ----

NodeMapImpl::NodeMapImpl(std::string deviceName) : deviceName_(std::move(deviceName)) {}

// Destroy is called on callbacks still registered at this point, so they must outlive their
// registration.
NodeMapImpl::~NodeMapImpl() {
    for (auto& n : nodes_)
        for (auto& cb : n->callbacks_) cb.second->Destroy();
}

bool NodeMapImpl::Add(std::unique_ptr<Node>& node) {
    Node* n = node.get();
    // A hidden node skips the name table and order_, so neither Find nor GetNodes shows it. On a
    // taken name the caller keeps ownership.
    if (!n->hidden_ && !byName_.emplace(n->name_, n).second) return false;
    nodes_.push_back(std::move(node));
    if (!n->hidden_) order_.push_back(n);
    return true;
}

Node* NodeMapImpl::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void NodeMapImpl::GetNodes(node_vector& nodes) const {
    nodes.clear();
    nodes.reserve(order_.size());
    for (Node* n : order_) nodes.push_back(n);
}

INode* NodeMapImpl::GetNode(const GenICam::gcstring& name) const {
    std::string_view n = name.view();
    // The prefix is stripped without comparing it with the node's own namespace: Std::Gain and
    // Cust::Gain find the same node.
    if (n.substr(0, 5) == "Std::") n.remove_prefix(5);
    else if (n.substr(0, 6) == "Cust::") n.remove_prefix(6);
    return Find(n);
}

void NodeMapImpl::InvalidateNodes() const {
    Guard g(*this);
    for (auto& n : nodes_) n->Invalidate();
}

bool NodeMapImpl::Connect(IPort* port, const GenICam::gcstring& portName) const {
    Guard g(*this);
    bool found = false;
    for (PortNode* p : ports_)
        if (p->name_ == portName.view()) {
            p->target_ = port;
            found = true;
        }
    // State cached from the former target must not be served for the new one, so the nodes are
    // invalidated whatever their port.
    for (auto& n : nodes_) n->Invalidate();
    return found;
}

bool NodeMapImpl::Connect(IPort* port) const {
    Guard g(*this);
    bool found = false;
    for (PortNode* p : ports_)
        if (p->kind_ == PortNode::Device) {
            p->target_ = port;
            found = true;
        }
    for (auto& n : nodes_) n->Invalidate();
    return found;
}

void NodeMapImpl::Poll(int64_t elapsedTime) {
    KORV_GENAPI_OP("INodeMap::Poll");
    if (elapsedTime <= 0) return;
    WriteOp([&] {
        for (Node* n : polled_) {
            // The sum is capped at INT64_MAX instead of overflowing. With a polling time of 1000
            // and steps of 300, the fourth call reaches 1200 and fires; the count then restarts at
            // 0 and the extra 200 are dropped.
            n->pollElapsed_ = (n->pollElapsed_ > INT64_MAX - elapsedTime) ? INT64_MAX : n->pollElapsed_ + elapsedTime;
            if (n->pollElapsed_ >= n->pollingTime_) {
                n->pollElapsed_ = 0;
                Changed(n, true);
            }
        }
    });
}

void NodeMapImpl::Queue(Node* n) const {
    // The stamp lets a node in once per change, even if it is reached more than once.
    if (n->stamp_ == epoch_) return;
    n->stamp_ = epoch_;
    for (const auto& [handle, cb] : n->callbacks_) {
        if (cb->GetCallbackType() == cbPostInsideLock) {
            try {
                (*cb)(cbPostInsideLock);
            } catch (...) {
                // The first exception is kept for FirePending, so that the remaining callbacks and
                // invalidations still run.
                if (!insideError_) insideError_ = std::current_exception();
            }
        } else {
            // The handle is queued instead of the pointer, because the callback may be
            // deregistered before it fires.
            pending_.emplace_back(n, handle);
        }
    }
}

void NodeMapImpl::Changed(Node* n, bool invalidateSelf) const {
    ++epoch_;
    if (invalidateSelf) {
        n->Invalidate();
        DropSources(n);
    } else {
        n->DropFast();
    }
    Queue(n);
    ForEachDependent(n, [&](Node* d) {
        d->Invalidate();
        Queue(d);
    });
    // What a selector selects or an invalidator invalidates reads its registers anew.
    for (Node* t : n->targets_) DropSources(t);
}

void NodeMapImpl::CollectDependents(Node* n, std::vector<Node*>& out) const {
    const uint64_t mark = ++walkMark_;
    // Marking the start node first keeps it out of its own list when a cycle leads back to it. A
    // fresh mark for each walk spares resetting the nodes.
    n->walkStamp_ = mark;
    out.clear();
    const auto visit = [&](Node* from) {
        for (Node* d : from->dependents_)
            if (d->walkStamp_ != mark) {
                d->walkStamp_ = mark;
                out.push_back(d);
            }
    };
    visit(n);
    for (std::size_t i = 0; i < out.size(); ++i) visit(out[i]);
}

void NodeMapImpl::DropSources(Node* n) const {
    const uint64_t mark = ++dropMark_;
    std::vector<Node*>& work = dropWork_;
    // Walks towards what n reads, the opposite way to CollectDependents; n itself is not
    // invalidated. The work list is a member, so its storage is reused between calls.
    work.assign(n->valueDeps_.begin(), n->valueDeps_.end());
    while (!work.empty()) {
        Node* d = work.back();
        work.pop_back();
        if (d->dropStamp_ == mark) continue;
        d->dropStamp_ = mark;
        d->Invalidate();
        work.insert(work.end(), d->valueDeps_.begin(), d->valueDeps_.end());
    }
}

void NodeMapImpl::FirePending(bool swallow) const {
    std::vector<std::pair<Node*, CallbackHandleType>> todo;
    std::exception_ptr error;
    {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        // The mutex is recursive, so a nested call gets this far as well; the queue is then left
        // to the outermost frame.
        if (depth_ != 0) return;  // an outer frame of this thread still holds the lock
        todo.swap(pending_);
        std::swap(error, insideError_);
    }
    for (const auto& [node, handle] : todo) {
        CNodeCallback* cb = nullptr;
        {
            // The lock is held only for the lookup, so the callback runs without it and may use
            // the map from another thread.
            std::lock_guard<std::recursive_mutex> l(mutex_);
            for (const auto& c : node->callbacks_)
                if (c.first == handle) cb = c.second;
        }
        if (!cb) continue;  // deregistered meanwhile
        try {
            (*cb)(cbPostOutsideLock);
        } catch (...) {
            // Later callbacks still run after a failure. Only the first error is reported, and one
            // kept from inside the lock comes before those raised here.
            if (!error) error = std::current_exception();
        }
    }
    if (error && !swallow) std::rethrow_exception(error);
}

}  // namespace Korvantis::GenApi::detail
