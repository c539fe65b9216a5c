/*
 * Lets tests script the Java side of the app without a virtual machine. A test defines classes by
 * name and fills their maps with lambdas; code under test then reaches them through FindClass,
 * CallStatic, GetStatic and Call, each of which looks the name up and throws JavaException when it
 * is absent.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/IJavaBridge.h"

namespace shoal::sdk::testing {

// Java classes assembled from lambdas; a class that was not defined is missing, as on a device
// without the app's Java side.
class FakeJavaClass final : public platform::IJavaClass {
  public:
    using Method = std::function<platform::JavaValue(const std::vector<platform::JavaValue>&)>;

    std::map<std::string, Method> methods;
    // Fields are functions, not values, so each read runs the lambda and can see state that
    // changed since the last one.
    std::map<std::string, std::function<platform::JavaValue()>> fields;
    std::vector<std::pair<std::string, std::vector<platform::JavaValue>>> calls;

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override {
        // Recorded before the lookup, so a call to a method that was not defined is still in the
        // list although it throws.
        calls.emplace_back(method, args);
        const auto it = methods.find(method);
        if (it == methods.end()) {
            throw platform::JavaException("no method " + method);
        }
        return it->second(args);
    }

    platform::JavaValue GetStatic(const std::string& field) override {
        const auto it = fields.find(field);
        if (it == fields.end()) {
            throw platform::JavaException("no field " + field);
        }
        return it->second();
    }
};

class FakeJavaObject final : public platform::IJavaObject {
  public:
    std::map<std::string, FakeJavaClass::Method> methods;

    platform::JavaValue Call(const std::string& method,
                             const std::vector<platform::JavaValue>& args) override {
        const auto it = methods.find(method);
        if (it == methods.end()) {
            throw platform::JavaException("no method " + method);
        }
        return it->second(args);
    }
};

class FakeJavaBridge final : public platform::IJavaBridge {
  public:
    std::map<std::string, std::shared_ptr<FakeJavaClass>> classes;

    // Creates the class on first use and returns the same one afterwards, so methods can be added
    // in several steps. The reference stays valid as long as the entry in `classes` holds that
    // object.
    FakeJavaClass& Define(const std::string& name) {
        auto& slot = classes[name];
        if (!slot) {
            slot = std::make_shared<FakeJavaClass>();
        }
        return *slot;
    }

    // A default locale whose language is `language`.
    void DefineLocale(const std::string& language) {
        auto locale = std::make_shared<FakeJavaObject>();
        locale->methods["getLanguage"] = [language](const auto&) { return language; };
        // The lambda owns a share of the locale object, which keeps it alive after this method
        // returns. Defining a second locale replaces this entry, so the last language wins.
        Define("java.util.Locale").methods["getDefault"] = [locale](const auto&) {
            return platform::JavaValue(std::shared_ptr<platform::IJavaObject>(locale));
        };
    }

    std::shared_ptr<platform::IJavaClass> FindClass(const std::string& name) override {
        const auto it = classes.find(name);
        if (it == classes.end()) {
            throw platform::JavaException("ClassNotFoundException: " + name);
        }
        return it->second;
    }
};

}  // namespace shoal::sdk::testing
