#pragma once

#include "editor/platform/simulator_host.h"

#include <string>
#include <vector>

namespace rivetbench::test {

// A simulator host that only writes down what it is asked.
class RecordingHost : public platform::SimulatorHost {
  public:
    struct Launch {
        std::filesystem::path program;
        std::string parameters;
    };
    bool running = false;
    bool startsSucceed = true; // what each launch reports
    std::vector<Launch> launches;
    std::vector<std::string> titles;
    std::vector<std::pair<std::string, std::string>> retitles;
    int closeRequests = 0;

    std::optional<bool> simulatorRunning() override { return running; }
    void requestClose() override { ++closeRequests; }
    void setSimulatorTitle(const std::string& title) override { titles.push_back(title); }
    void retitle(const std::string& from, const std::string& to) override { retitles.emplace_back(from, to); }
    void launch(const std::filesystem::path& program, const std::string& parameters, Started started) override {
        launches.push_back({program, parameters});
        if (started) started(startsSucceed);
    }
    std::string simulatorPath(const std::string& path) const override { return path; }
};

} // namespace rivetbench::test
