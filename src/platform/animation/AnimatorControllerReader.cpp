/*
 * Turns controller JSON into an AnimatorController and checks it on the way. ReadFile fetches the
 * text and hands it to ReadText, which parses it and runs a Reader over the root. The Reader fills
 * the controller in place, parameters and states before transitions, because transitions and
 * conditions are stored as indices into those two lists. The first problem found throws a
 * DataFileError that carries the field's path; ReadText turns it into an error result and drops
 * the half-filled controller.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/backend/AssetFiles.h"
#include "platform/core/Quoted.h"
#include "platform/storage/JsonFile.h"

namespace bw {
namespace {

using json = nlohmann::ordered_json;

// Extends the slash-separated field path used in messages. The root's path is empty, so joining
// "states" to it gives "states" rather than "/states".
std::string Join(const std::string& path, std::string_view part) {
  return path.empty() ? std::string(part) : path + "/" + std::string(part);
}

// Good for one document: it appends to the controller it was given, so reading a second time into
// the same one would report the first state as declared twice. It holds that controller by
// reference and must not outlive it.
class Reader {
 public:
  Reader(AnimatorController& out, std::string source) : _out(out), _source(std::move(source)) {}

  void ReadController(const json& root) {
    ExpectObject(root, "");
    CheckFields(root, "", {"parameters", "states", "defaultState", "transitions"});
    if (root.contains("parameters")) ReadParameters(root["parameters"], "parameters");
    // Indexing a const JSON object by a missing key is undefined, so presence is tested first;
    // Fail throws, so the next line runs only when the field exists.
    if (!root.contains("states")) Fail("states", "missing: a controller needs at least one state");
    ReadStates(root["states"], "states");
    // Index 0 is valid here because ReadStates refuses an empty list; without a "defaultState" the
    // first state in the file is the starting one.
    _out.defaultState = 0;
    if (root.contains("defaultState")) {
      const std::string& name = String(root["defaultState"], "defaultState");
      _out.defaultState = _out.FindState(name);
      if (_out.defaultState < 0) Fail("defaultState", "no state " + Quoted(name));
    }
    if (root.contains("transitions")) ReadTransitions(root["transitions"], "transitions");
  }

 private:
  void ReadParameters(const json& list, const std::string& path) {
    ExpectArray(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& node = list[i];
      std::string at = Join(path, std::to_string(i));
      ExpectObject(node, at);
      CheckFields(node, at, {"name", "type", "default"});
      AnimatorParameter p;
      p.name = NonEmptyString(node, "name", at);
      p.id = AnimatorNameHash(p.name);
      // Identifiers must be unique as well as names, since FindParameter looks at the identifier
      // alone and would return the first of two that collide. Equal names also hash alike, so the
      // name is tested first to give the plainer message.
      for (const auto& other : _out.parameters) {
        if (other.name == p.name) Fail(Join(at, "name"), Quoted(p.name) + " is declared twice");
        if (other.id == p.id) {
          Fail(Join(at, "name"),
               Quoted(p.name) + " has the same identifier as " + Quoted(other.name) + "; rename one of them");
        }
      }
      // A missing type becomes an empty string, which matches no branch below and ends in the same
      // error as a wrong one, with "nothing" shown as the value.
      std::string type = node.contains("type") ? String(node["type"], Join(at, "type")) : "";
      if (type == "trigger") {
        p.type = EAnimatorParameterType::Trigger;
      } else if (type == "bool") {
        p.type = EAnimatorParameterType::Bool;
      } else if (type == "float") {
        p.type = EAnimatorParameterType::Float;
      } else if (type == "int") {
        p.type = EAnimatorParameterType::Int;
      } else {
        Fail(Join(at, "type"), "expected \"trigger\", \"bool\", \"float\" or \"int\", got " +
                                   (node.contains("type") ? Describe(node["type"]) : "nothing"));
      }
      if (node.contains("default")) {
        const json& d = node["default"];
        std::string dPath = Join(at, "default");
        // Defaults of every type end up in one float: true becomes 1, the whole number 3 becomes
        // 3.0. The trigger case needs no break because Fail does not return.
        switch (p.type) {
          case EAnimatorParameterType::Trigger:
            Fail(dPath, "a trigger has no default; it starts unset");
          case EAnimatorParameterType::Bool:
            if (!d.is_boolean()) Fail(dPath, "expected true or false, got " + Describe(d));
            p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            break;
          case EAnimatorParameterType::Int:
            // Tests how the number was written, not its value: 2 is accepted, but 2.0 is parsed as
            // a floating-point number and refused.
            if (!d.is_number_integer()) Fail(dPath, "expected a whole number, got " + Describe(d));
            p.defaultValue = static_cast<float>(d.get<long long>());
            break;
          case EAnimatorParameterType::Float:
            p.defaultValue = Number(d, dPath);
            break;
        }
      }
      _out.parameters.push_back(std::move(p));
    }
  }

  void ReadStates(const json& list, const std::string& path) {
    ExpectArray(list, path);
    if (list.empty()) Fail(path, "a controller needs at least one state");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& node = list[i];
      std::string at = Join(path, std::to_string(i));
      ExpectObject(node, at);
      AnimatorState s;
      s.name = NonEmptyString(node, "name", at);
      // The new state is not in the list yet, so a match can only be an earlier one. Unique names
      // matter because transitions and "defaultState" find states by name.
      if (_out.FindState(s.name) >= 0) Fail(Join(at, "name"), Quoted(s.name) + " is declared twice");
      // From here on the state is named by its name, which is what a designer searches for.
      at = Join(path, s.name);
      // Runs after the name is read, unlike in the other readers, so that an unknown field is
      // reported under "states/Open" rather than "states/0".
      CheckFields(node, at, {"name", "clip", "speed", "loop"});
      if (node.contains("speed")) {
        s.speed = Number(node["speed"], Join(at, "speed"));
        if (s.speed < 0) Fail(Join(at, "speed"), "must not be negative");
      }
      if (node.contains("loop")) s.loop = Bool(node["loop"], Join(at, "loop"));
      if (node.contains("clip")) ReadClip(node["clip"], Join(at, "clip"), s.clip);
      _out.states.push_back(std::move(s));
    }
  }

  // Reads curves and events first while `end` follows the latest time among them, then settles the
  // length. With a curve ending at 0.5 and an event at 0.8, an omitted length becomes 0.8, a
  // length of 1 is kept, and 0.6 is refused because the event would lie beyond the end.
  void ReadClip(const json& node, const std::string& path, AnimationClip& clip) {
    ExpectObject(node, path);
    CheckFields(node, path, {"length", "curves", "events"});
    float end = 0.0f;
    if (node.contains("curves")) {
      const json& list = node["curves"];
      std::string listPath = Join(path, "curves");
      ExpectArray(list, listPath);
      for (std::size_t i = 0; i < list.size(); ++i) {
        clip.curves.push_back(ReadCurve(list[i], Join(listPath, std::to_string(i))));
        end = std::max(end, clip.curves.back().EndTime());
      }
    }
    if (node.contains("events")) {
      const json& list = node["events"];
      std::string listPath = Join(path, "events");
      ExpectArray(list, listPath);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        std::string at = Join(listPath, std::to_string(i));
        ExpectObject(e, at);
        CheckFields(e, at, {"time", "name"});
        AnimationEvent event;
        event.name = NonEmptyString(e, "name", at);
        if (!e.contains("time")) Fail(Join(at, "time"), "missing");
        event.time = Number(e["time"], Join(at, "time"));
        if (event.time < 0) Fail(Join(at, "time"), "must not be negative");
        end = std::max(end, event.time);
        clip.events.push_back(std::move(event));
      }
      // The file may list events in any order, but the clip holds them by rising time. The stable
      // sort keeps events that share a time in the order they were written.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    clip.length = end;
    if (node.contains("length")) {
      std::string at = Join(path, "length");
      clip.length = Number(node["length"], at);
      if (clip.length < end) {
        Fail(at, std::to_string(clip.length) + " is shorter than its last key or event at " +
                     std::to_string(end));
      }
    }
  }

  AnimationCurve ReadCurve(const json& node, const std::string& path) {
    ExpectObject(node, path);
    CheckFields(node, path, {"path", "property", "keys", "mode"});
    AnimationCurve curve;
    if (node.contains("path")) curve.path = String(node["path"], Join(path, "path"));
    // An empty path is allowed and must be tested first, since front() and back() are undefined on
    // an empty string. "Left/Hinge" passes; "/Left", "Left/" and "Left//Hinge" each contain an
    // empty name and fail. Whether such an object exists cannot be checked here, as the reader
    // knows no scene.
    if (!curve.path.empty() && (curve.path.front() == '/' || curve.path.back() == '/' ||
                                curve.path.find("//") != std::string::npos)) {
      Fail(Join(path, "path"), Quoted(curve.path) + " is not a path of names like \"Left/Hinge\"");
    }
    if (!node.contains("property")) Fail(Join(path, "property"), "missing");
    const std::string& property = String(node["property"], Join(path, "property"));
    if (!ParseAnimatedProperty(property, curve.property)) {
      Fail(Join(path, "property"),
           "unknown property " + Quoted(property) +
               "; expected position.x, position.y, rotation, scale.x, scale.y, active, "
               "color.r, color.g, color.b or color.a");
    }
    // Only "constant" changes the curve; "linear" and a missing mode both leave the flag as it was
    // built.
    if (node.contains("mode")) {
      const std::string& mode = String(node["mode"], Join(path, "mode"));
      if (mode == "constant") {
        curve.constant = true;
      } else if (mode != "linear") {
        Fail(Join(path, "mode"), "expected \"linear\" or \"constant\", got " + Quoted(mode));
      }
    }
    std::string keysPath = Join(path, "keys");
    if (!node.contains("keys")) Fail(keysPath, "missing");
    const json& keys = node["keys"];
    ExpectArray(keys, keysPath);
    if (keys.empty()) Fail(keysPath, "a curve needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      std::string at = Join(keysPath, std::to_string(i));
      if (!k.is_array() || k.size() != 2) Fail(at, "expected [time, value], got " + Describe(k));
      AnimationCurve::Key key;
      key.time = Number(k[0], Join(at, "0"));
      if (key.time < 0) Fail(at, "time must not be negative");
      // A boolean is accepted for whatever property the curve drives and stored as 1 or 0, so an
      // "active" curve can be written as [0.5, true].
      if (k[1].is_boolean()) {
        key.value = k[1].get<bool>() ? 1.0f : 0.0f;
      } else {
        key.value = Number(k[1], Join(at, "1"));
      }
      // Times must rise strictly: 0, 0.5, 0.5 fails at the third key. This also means the last key
      // is the latest one. The first key need not be at 0.
      if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
        Fail(at, "key times must increase (" + std::to_string(key.time) + " after " +
                     std::to_string(curve.keys.back().time) + ")");
      }
      curve.keys.push_back(key);
    }
    return curve;
  }

  void ReadTransitions(const json& list, const std::string& path) {
    ExpectArray(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& node = list[i];
      std::string at = Join(path, std::to_string(i));
      ExpectObject(node, at);
      CheckFields(node, at, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
      AnimatorTransition t;
      if (!node.contains("from")) Fail(Join(at, "from"), "missing: a state's name or \"any\"");
      const std::string& from = String(node["from"], Join(at, "from"));
      // The word "any" is taken before states are searched, and leaves `from` at kAnyState. A
      // state that happens to be called "any" can therefore be a target but not a named source.
      if (from != "any") {
        t.from = _out.FindState(from);
        // FindState's "not found" is -1, the same number as kAnyState, so without this check a
        // misspelt source would quietly become a transition from any state.
        if (t.from < 0) Fail(Join(at, "from"), "no state " + Quoted(from));
      }
      if (!node.contains("to")) Fail(Join(at, "to"), "missing");
      const std::string& to = String(node["to"], Join(at, "to"));
      t.to = _out.FindState(to);
      if (t.to < 0) Fail(Join(at, "to"), "no state " + Quoted(to));
      // The flag records that the field was present, which the number cannot show because exitTime
      // starts at 1 anyway. Values above 1 are accepted, and 0 still counts as having an exit
      // time.
      if (node.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = Number(node["exitTime"], Join(at, "exitTime"));
        if (t.exitTime < 0) Fail(Join(at, "exitTime"), "must not be negative");
      }
      if (node.contains("duration")) {
        t.duration = Number(node["duration"], Join(at, "duration"));
        if (t.duration < 0) Fail(Join(at, "duration"), "must not be negative");
      }
      if (node.contains("canTransitionToSelf")) {
        t.canTransitionToSelf = Bool(node["canTransitionToSelf"], Join(at, "canTransitionToSelf"));
      }
      if (node.contains("conditions")) {
        const json& conditions = node["conditions"];
        std::string cPath = Join(at, "conditions");
        ExpectArray(conditions, cPath);
        for (std::size_t c = 0; c < conditions.size(); ++c) {
          t.conditions.push_back(ReadCondition(conditions[c], Join(cPath, std::to_string(c))));
        }
      }
      // A transition with neither would fire every frame and leave the state at once.
      if (!t.hasExitTime && t.conditions.empty()) {
        Fail(at, "needs conditions, an exitTime, or both");
      }
      _out.transitions.push_back(std::move(t));
    }
  }

  // Turns one test into a parameter index, a mode and a threshold. The parameter's declared type
  // decides which tests are allowed, so parameters must have been read before.
  AnimatorCondition ReadCondition(const json& node, const std::string& path) {
    ExpectObject(node, path);
    CheckFields(node, path, {"parameter", "is", "greater", "less", "equals", "notEquals"});
    const std::string& name = NonEmptyString(node, "parameter", path);
    AnimatorCondition c;
    c.parameter = _out.FindParameter(AnimatorNameHash(name));
    // The lookup compares identifiers only, so an undeclared name whose hash equals a declared
    // one's would be found; comparing the names catches that. The test for -1 comes first to keep
    // it from being used as an index.
    if (c.parameter < 0 || _out.parameters[c.parameter].name != name) {
      Fail(Join(path, "parameter"), "no parameter " + Quoted(name));
    }
    const AnimatorParameter& p = _out.parameters[c.parameter];
    int tests = 0;
    // Counts the tests present: "greater" and "less" together make 2 and are refused, so a range
    // takes two conditions.
    for (const char* key : {"is", "greater", "less", "equals", "notEquals"})
      tests += node.contains(key) ? 1 : 0;
    if (tests > 1) Fail(path, "one test per condition; split it into several conditions");
    switch (p.type) {
      case EAnimatorParameterType::Trigger:
        if (tests > 0) Fail(path, Quoted(name) + " is a trigger: name it alone, with no test");
        c.mode = AnimatorCondition::EMode::IsSet;
        break;
      case EAnimatorParameterType::Bool:
        // Also catches a bool tested with "greater" or the like: that is one test, but not "is".
        if (!node.contains("is"))
          Fail(Join(path, "is"), Quoted(name) + " is a bool: say \"is\": true or false");
        c.mode = Bool(node["is"], Join(path, "is")) ? AnimatorCondition::EMode::IsTrue
                                                    : AnimatorCondition::EMode::IsFalse;
        break;
      case EAnimatorParameterType::Float:
      case EAnimatorParameterType::Int: {
        if (node.contains("is"))
          Fail(Join(path, "is"), Quoted(name) + " is a number: use greater, less, equals or notEquals");
        if (tests == 0) Fail(path, Quoted(name) + " is a number: add greater, less, equals or notEquals");
        // Exactly one of the four is present by now, because "is" was refused and the count is 1,
        // so the order of these choices does not matter. For "greater": 0.5 the key is "greater",
        // the mode Greater and the threshold 0.5.
        const char* key = node.contains("greater")  ? "greater"
                          : node.contains("less")   ? "less"
                          : node.contains("equals") ? "equals"
                                                    : "notEquals";
        c.mode = node.contains("greater")  ? AnimatorCondition::EMode::Greater
                 : node.contains("less")   ? AnimatorCondition::EMode::Less
                 : node.contains("equals") ? AnimatorCondition::EMode::Equals
                                           : AnimatorCondition::EMode::NotEquals;
        c.threshold = Number(node[key], Join(path, key));
        break;
      }
    }
    return c;
  }

  JsonField Field(const json& node, const std::string& path) const { return JsonField(node, _source, path); }
  // Being [[noreturn]] is part of the contract: callers use a field straight after checking it,
  // and some switch cases end here without a break.
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw DataFileError(_source, path, message);
  }
  void ExpectObject(const json& node, const std::string& path) const {
    if (!node.is_object()) Field(node, path).Expected("an object");
  }
  // The list itself is not used; the call is made for its check, after which callers index the
  // node as an array.
  void ExpectArray(const json& node, const std::string& path) const { Field(node, path).List(); }
  // A misspelt field would otherwise be ignored and its default used without a word.
  void CheckFields(const json& node, const std::string& path,
                   std::initializer_list<std::string_view> known) const {
    Field(node, path).Keys(known);
  }
  // Gives a reference, not a copy. The callers hold it only while the parsed document is alive,
  // which ReadText ensures by keeping the root until the reading is done.
  const std::string& String(const json& node, const std::string& path) const {
    return Field(node, path).String();
  }
  // Takes the parent object rather than the value so that a missing field and an empty one get
  // different messages, and so that the key is known to exist before it is indexed.
  const std::string& NonEmptyString(const json& parent, const char* key, const std::string& path) const {
    std::string at = Join(path, key);
    if (!parent.contains(key)) Fail(at, "missing");
    const std::string& s = String(parent[key], at);
    if (s.empty()) Fail(at, "must not be empty");
    return s;
  }
  float Number(const json& node, const std::string& path) const { return Field(node, path).Float(); }
  bool Bool(const json& node, const std::string& path) const { return Field(node, path).Bool(); }
  static std::string Describe(const json& value) { return JsonField::Shown(value); }

  AnimatorController& _out;
  std::string _source;
};

}  // namespace

AnimatorControllerReader::Result AnimatorControllerReader::ReadText(std::string_view text,
                                                                    std::string source) {
  auto controller = std::make_shared<AnimatorController>();
  controller->source = source;
  // Parsing and reading share one try block, so a DataFileError from either comes back as a null
  // controller with a message. On success the error is empty, which is what the library tests
  // before logging.
  try {
    const json root = ParseJsonText<json>(text, source);
    Reader(*controller, source).ReadController(root);
  } catch (const DataFileError& e) {
    return {nullptr, e.what()};
  }
  return {std::move(controller), {}};
}

AnimatorControllerReader::Result AnimatorControllerReader::ReadFile(const std::filesystem::path& file,
                                                                    std::string source) {
  std::string error;
  std::optional<std::string> text = AssetFiles::ReadFile(file, &error);
  if (!text) {
    // Asked only after a failed read, to tell a file that cannot be opened from one that opens but
    // fails while being read; only the second message carries the detail in `error`.
    if (!AssetFiles::CanOpen(file)) return {nullptr, source + ": cannot open the file"};
    return {nullptr, source + ": cannot read the file: " + error};
  }
  return ReadText(*text, std::move(source));
}

}  // namespace bw
