#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ForceUnit.h"
#include "model/LengthUnit.h"

class SectionFlyweight;
class JointElementProperties;
class PanelElementProperties;
class MaterialFlyweightFactory;

// Registrations of users of one class: one entry per place a user refers
// from, kept as a count per user so that attach and detach stay constant
// time however many users share the material. The order carries no meaning.
template <class T>
class RegistrationCount {
 public:
  void Add(T* user) {
    if (!user) return;
    ++counts_[user];
    ++total_;
  }
  // Removes one registration of `user`; false when it holds none.
  bool RemoveOne(T* user) {
    auto it = counts_.find(user);
    if (it == counts_.end()) return false;
    if (--it->second == 0) counts_.erase(it);
    --total_;
    return true;
  }
  std::size_t Count(const T* user) const {
    auto it = counts_.find(user);
    return it == counts_.end() ? 0 : it->second;
  }
  std::size_t size() const { return total_; }
  bool empty() const { return total_ == 0; }

 private:
  std::unordered_map<const T*, std::size_t> counts_;
  std::size_t total_ = 0;
};

// A named, shared set of constitutive parameters of one of ten kinds. Users
// (sections, joint and panel property sets) register once per place they
// refer to it from; a material with any registration is in use.
class MaterialFlyweight {
 public:
  virtual ~MaterialFlyweight();
  MaterialFlyweight(const MaterialFlyweight&) = delete;
  MaterialFlyweight& operator=(const MaterialFlyweight&) = delete;

  // Registrations: attach adds one, detach removes one of that user.
  void AttachSection(SectionFlyweight* section);
  void DetachSection(SectionFlyweight* section);
  void AttachJointProperties(JointElementProperties* properties);
  void DetachJointProperties(JointElementProperties* properties);
  void AttachPanelProperties(PanelElementProperties* properties);
  void DetachPanelProperties(PanelElementProperties* properties);
  bool IsInUse() const;
  int SectionUserCount() const { return static_cast<int>(sectionUsers.size()); }
  int JointPropertyUserCount() const { return static_cast<int>(jointPropertyUsers.size()); }
  int PanelPropertyUserCount() const { return static_cast<int>(panelPropertyUsers.size()); }
  // How many registrations one user holds.
  int RegistrationsOf(const SectionFlyweight* section) const {
    return static_cast<int>(sectionUsers.Count(section));
  }
  int RegistrationsOf(const JointElementProperties* properties) const {
    return static_cast<int>(jointPropertyUsers.Count(properties));
  }
  int RegistrationsOf(const PanelElementProperties* properties) const {
    return static_cast<int>(panelPropertyUsers.Count(properties));
  }

  // Writes the "Material " line: keyword, two blanks, type, tag and every
  // value, each followed by one blank.
  virtual std::ostream& Write(std::ostream& os) const;
  std::vector<double> GetValues() const { return values; }

  // Takes the unit pair of a material that holds none yet.
  void SetUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length);
  // Replaces the unit pair.
  void ReplaceUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length);
  const ForceUnit* GetForceUnit() const { return forceUnit.get(); }
  const LengthUnit* GetLengthUnit() const { return lengthUnit.get(); }

  // Appends this material to the registry unless a registered material has
  // the same tag.
  bool AddToFactory(MaterialFlyweightFactory* factory);

  const std::string& GetTag() const { return tag; }
  const std::string& GetType() const { return type; }

  // The parameters in the kind's fixed order; dialogs edit entries in place
  // (the list keeps its length).
  std::vector<double> values;

 protected:
  // `values` is the kind's full list; its length is the kind's count.
  MaterialFlyweight(std::string tag, std::string type, std::vector<double> values);

  // Writes value `index` of the record; the stream's default format unless a
  // kind holds a whole number there.
  virtual void WriteValue(std::ostream& os, std::size_t index) const;

 private:
  friend class MaterialFlyweightFactory;  // renames keep the registry's index true

  std::unique_ptr<LengthUnit> lengthUnit;
  std::unique_ptr<ForceUnit> forceUnit;
  std::string tag;
  std::string type;
  RegistrationCount<JointElementProperties> jointPropertyUsers;
  RegistrationCount<PanelElementProperties> panelPropertyUsers;
  RegistrationCount<SectionFlyweight> sectionUsers;
};
