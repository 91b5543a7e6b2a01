/*
 * Holds the table of component types, finds them by name or C++ type, and calls their methods by
 * name. Add fills one static store in which byName owns each TypeInfo and the other maps point
 * into it; no entry is removed, so pointers handed out last as long as the store. Searches for
 * fields and methods climb from a type through its bases.
 */
#include "platform/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/Log.h"

namespace kestrel {

namespace {
struct Store {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  // The same by hash, for the look-ups of every component a scene file names.
  std::unordered_map<std::string_view, const TypeInfo*> byNameHashed;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::set<std::string, std::less<>> methodNames;
  std::vector<std::string> faults;
};
// Built on first use, so registering does not depend on the order in which files set up their
// statics.
Store& TheStore() {
  static Store store;
  return store;
}

std::string Demangled(std::type_index type) {
  int status = 0;
  // The demangled name comes from malloc, hence free as the deleter; if demangling fails, the raw
  // name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace

// A base that is not registered yet is looked for again on the next call.
const TypeInfo* TypeInfo::Base() const {
  if (baseInfo_) return *baseInfo_;
  const TypeInfo* found = base ? TypeRegistry::Find(*base) : nullptr;
  // A kept null means the type has no base; an empty optional means the base has not been found
  // yet.
  if (found || !base) baseInfo_ = found;
  return found;
}

// A type's own fields are searched before its base's, so a field hides one of the same name
// further up.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

// Kept once the base is known, as Base() is: a list made before its base was registered would
// lack the base's fields for good.
const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
  if (allFields_) return *allFields_;
  std::vector<const FieldInfo*> out;
  const TypeInfo* b = Base();
  if (b) out = b->AllFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  if (b || !base) return allFields_.emplace(std::move(out));
  // This list is made anew on each call while the base is missing, so what a caller holds is
  // replaced by the next call.
  unkeptFields_ = std::move(out);
  return unkeptFields_;
}

bool TypeRegistry::Add(TypeInfo info) {
  Store& s = TheStore();
  // Checked before anything is stored, so a refused type leaves no method names or pointers behind
  // and the first one stays.
  if (auto taken = s.byName.find(info.name); taken != s.byName.end()) {
    s.faults.push_back("type name '" + info.name + "' is registered twice: by " + Demangled(taken->second->type) +
                       " and by " + Demangled(info.type));
    Log::Error(s.faults.back());
    return false;
  }
  for (const MethodInfo& m : info.methods) s.methodNames.insert(m.name);
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *owned;
  s.byType[ref.type] = &ref;
  // The key is a view into the name inside the heap object. Moving the unique_ptr below does not
  // move that object, but changing the name later would break the look-up.
  s.byNameHashed[ref.name] = &ref;
  s.byName[ref.name] = std::move(owned);
  return true;
}

const std::vector<std::string>& TypeRegistry::Faults() { return TheStore().faults; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& m = TheStore().byNameHashed;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& m = TheStore().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) { return Find(std::type_index(typeid(component))); }

bool TypeRegistry::IsKnownMethod(std::string_view method) { return TheStore().methodNames.contains(method); }

bool TypeRegistry::HasMethod(const Component& target, std::string_view method) {
  const TypeInfo* t = target.typeInfo();
  return t && t->FindMethod(method);
}

bool TypeRegistry::Call(Component& target, std::string_view method, const Arg& arg) {
  const TypeInfo* t = target.typeInfo();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    Log::Error(target.typeName() + " has no method '" + std::string(method) + "'");
    return false;
  }
  // A call without an argument to a method that takes one passes nothing useful: refuse it.
  if (m->arg != ArgKind::None && !ArgFits(m->arg, arg)) {
    Log::Error(t->name + "." + m->name + " takes " + ArgKindName(m->arg) + ", not " + ArgKindName(KindOf(arg)));
    return false;
  }
  // An argument given to a method that takes none gets this far and is ignored by the stored call.
  m->call(target, arg);
  return true;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  // The map is sorted, so the types come out in name order, whatever order they were registered
  // in.
  for (auto& [name, info] : TheStore().byName) out.push_back(info.get());
  return out;
}

}  // namespace kestrel
