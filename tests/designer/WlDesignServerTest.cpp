// WlDesignServerTest: the designer's server over real HTTP on a free loopback port, and
// its refusals of foreign hosts and missing tokens.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "designer/WlDesignServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

class WlDesignServerTest : public ::testing::Test {
 protected:
  WlDesignServerTest() {
    std::ofstream(FPath) << "object Form1: TForm\n  Width = 300\n  Height = 200\n"
                            "  object Page1: TWlPage\n    Width = 280\n    Height = 180\n"
                            "  end\nend\n";
    FApi = std::make_unique<webloom::TWlDesignApi>(FPath);
    FServer = std::make_unique<webloom::TWlDesignServer>(*FApi, kToken);
    FPort = FServer->Bind(0);
    FThread = std::thread([this] { FServer->Serve(); });
    while (!FServer->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~WlDesignServerTest() override {
    FServer->Stop();
    FThread.join();
  }
  httplib::Headers Headers(const std::string& host, const std::string& token = kToken) const {
    httplib::Headers headers = {{"Host", host}};
    if (!token.empty()) headers.emplace("X-WebLoom-Token", token);
    return headers;
  }
  std::string Own() const { return "127.0.0.1:" + std::to_string(FPort); }

  static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
  wltest::TempDir FDir;
  std::string FPath = FDir / "form.wlf";
  std::unique_ptr<webloom::TWlDesignApi> FApi;
  std::unique_ptr<webloom::TWlDesignServer> FServer;
  int FPort = 0;
  std::thread FThread;
};

TEST(WlRandomToken, Is128RandomBitsInHex) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const std::string token = webloom::WlRandomToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 20u);
}

TEST_F(WlDesignServerTest, AnswersTheRightHostWithTheToken) {
  httplib::Client client("127.0.0.1", FPort);
  const auto state = client.Get("/api/state", Headers(Own()));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, 200);
  EXPECT_EQ(json::parse(state->body)["form"]["name"], "Form1");
  // The token may come as a parameter too (pictures and frames cannot send headers).
  const auto picture =
      client.Get("/api/picture.png?token=" + std::string(kToken), Headers(Own(), ""));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body.substr(1, 3), "PNG");
  const auto edit = client.Post(
      "/api/edit", Headers("localhost:" + std::to_string(FPort)),
      R"({"op":"create","class":"TWlText","parent":"Page1","left":5,"top":5})", "application/json");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->status, 200);
  EXPECT_EQ(json::parse(edit->body)["name"], "Text1");
  // The page and its files need no token.
  const auto page = client.Get("/?token=", Headers(Own(), ""));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<!DOCTYPE html>"), std::string::npos);
  const auto bitmap = client.Get("/palette/TWLTEXT.bmp", Headers(Own(), ""));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->body.substr(0, 2), "BM");
}

TEST_F(WlDesignServerTest, RefusesOtherHostsEvenWithTheToken) {
  httplib::Client client("127.0.0.1", FPort);
  const std::string port = std::to_string(FPort);
  const std::vector<std::string> hosts = {"evil.example:" + port,
                                          "127.0.0.1",
                                          "127.0.0.1:" + std::to_string(FPort + 1),
                                          "localhost.evil.example:" + port,
                                          "127.0.0.2:" + port,
                                          ""};
  for (const std::string& host : hosts) {
    for (const char* path : {"/api/state", "/designer.html"}) {
      const auto answer = client.Get(path, Headers(host));
      ASSERT_TRUE(answer) << host;
      EXPECT_EQ(answer->status, 403) << host << path;
      EXPECT_EQ(answer->body.find("Form1"), std::string::npos);
    }
    const auto edit = client.Post("/api/edit", Headers(host),
                                  R"({"op":"delete","components":["Page1"]})", "application/json");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->status, 403) << host;
  }
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

TEST_F(WlDesignServerTest, RefusesRequestsWithoutTheToken) {
  httplib::Client client("127.0.0.1", FPort);
  const std::vector<std::string> tokens = {"", "0123456789abcdef0123456789abcdee",
                                           "0123456789abcdef", std::string(kToken) + "0"};
  for (const std::string& token : tokens) {
    for (const std::string& path : std::vector<std::string>{
             "/api/state", "/api/properties?component=Page1", "/api/findings", "/api/picture.png",
             "/page/" + token + "/", "/page/" + token + "/form.wlf"}) {
      const auto answer = client.Get(path, Headers(Own(), token));
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, 403) << path << " with '" << token << "'";
      EXPECT_EQ(answer->body.find("Page1"), std::string::npos);
    }
    const auto param = client.Get("/api/state?token=" + token, Headers(Own(), ""));
    ASSERT_TRUE(param);
    EXPECT_EQ(param->status, 403);
    for (const char* path : {"/api/edit", "/api/save"}) {
      const auto answer = client.Post(path, Headers(Own(), token),
                                      R"({"op":"delete","components":["Page1"]})", "text/plain");
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, 403) << path;
    }
  }
  EXPECT_FALSE(FApi->Editor().CanUndo());
  EXPECT_FALSE(FApi->State()["modified"]);
}

TEST_F(WlDesignServerTest, AnswersRefusedEditsWithTheirMessage) {
  httplib::Client client("127.0.0.1", FPort);
  const auto bad = client.Post(
      "/api/edit", Headers(Own()),
      R"({"op":"set","component":"Page1","property":"Width","value":"wide"})", "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 422);
  EXPECT_EQ(json::parse(bad->body)["error"], "expected an integer for 'Width', found 'wide'");
  const auto garbled = client.Post("/api/edit", Headers(Own()), "{op:", "application/json");
  ASSERT_TRUE(garbled);
  EXPECT_EQ(garbled->status, 400);
  const auto huge =
      client.Post("/api/edit", Headers(Own()), std::string(5 << 20, ' '), "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_FALSE(FApi->Editor().CanUndo());
  const auto save = client.Post("/api/save", Headers(Own()), "", "application/json");
  ASSERT_TRUE(save);
  EXPECT_EQ(json::parse(save->body)["saved"], true);
}

TEST_F(WlDesignServerTest, ServesThePageAndTheFilesOfTheFormsFolderBelowTheToken) {
  std::filesystem::create_directories(FDir / "images");
  std::ofstream(FDir / "images/logo.gif") << "GIF89a-logo";
  httplib::Client client("127.0.0.1", FPort);
  const std::string page = "/page/" + std::string(kToken) + "/";
  const auto html = client.Get(page + "?v=3", Headers(Own(), ""));
  ASSERT_TRUE(html);
  EXPECT_EQ(html->status, 200);
  EXPECT_NE(html->body.find("<HTML>"), std::string::npos);
  EXPECT_EQ(html->get_header_value("Content-Type"), "text/html; charset=iso-8859-1");
  EXPECT_EQ(html->get_header_value("Content-Security-Policy").rfind("sandbox allow-scripts;", 0),
            0u);
  // What the page refers to relatively, below its own address.
  const auto logo = client.Get(page + "images/logo.gif", Headers(Own(), ""));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->status, 200);
  EXPECT_EQ(logo->body, "GIF89a-logo");
  EXPECT_EQ(logo->get_header_value("Content-Type"), "image/gif");
  EXPECT_EQ(logo->get_header_value("Content-Security-Policy").rfind("sandbox", 0), 0u);
}

TEST_F(WlDesignServerTest, RefusesFilesOutsideTheFormsFolder) {
  // A secret beside the folder, and links that lead to it from inside.
  wltest::TempDir outside;
  std::ofstream(outside / "secret.txt") << "classified";
  std::filesystem::create_directories(FDir / "sub");
  std::ofstream(FDir / ".hidden") << "classified";
  std::filesystem::create_symlink(outside / "secret.txt", FDir / "link.txt");
  std::filesystem::create_symlink(outside.Path(), FDir / "sub/out");
  std::ofstream(FDir / "inside.txt") << "inside";
  std::filesystem::create_symlink(FDir / "inside.txt", FDir / "sub/alias.txt");
  httplib::Client client("127.0.0.1", FPort);
  const std::string page = "/page/" + std::string(kToken) + "/";
  const std::string up = std::filesystem::relative(outside / "secret.txt", FDir.Path()).string();
  const std::vector<std::pair<std::string, int>> cases = {
      {"../" + std::filesystem::path(FDir.Path()).filename().string() + "/form.wlf", 403},
      {up, 403},
      {"%2e%2e/" + up.substr(3), 403},
      {"sub/../form.wlf", 403},
      {"./form.wlf", 403},
      {"/" + (outside / "secret.txt"), 403},
      {"link.txt", 403},
      {"sub/out/secret.txt", 403},
      {".hidden", 403},
      {"sub//form.wlf", 403},
      {"sub", 404},
      {"missing.gif", 404},
  };
  for (const auto& [path, status] : cases) {
    const auto answer = client.Get(page + path, Headers(Own(), ""));
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, status) << path;
    EXPECT_EQ(answer->body.find("classified"), std::string::npos) << path;
  }
  // A refusal quotes a long name only in part.
  const auto longName = client.Get(page + std::string(4000, 'n') + "/..x", Headers(Own(), ""));
  ASSERT_TRUE(longName);
  EXPECT_EQ(longName->status, 403);
  EXPECT_LT(longName->body.size(), 400u) << longName->body;
  // A link that stays inside the folder is followed.
  const auto alias = client.Get(page + "sub/alias.txt", Headers(Own(), ""));
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->body, "inside");
  // Read-only: nothing but GET (and HEAD) is answered.
  const auto post = client.Post(page + "inside.txt", Headers(Own(), ""), "x", "text/plain");
  ASSERT_TRUE(post);
  EXPECT_NE(post->status, 200);
  EXPECT_EQ(post->body.find("inside"), std::string::npos);
  // The Host check comes first, token or not.
  const auto foreign =
      client.Get(page + "inside.txt", Headers("evil.example:" + std::to_string(FPort), ""));
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  EXPECT_EQ(foreign->body.find("inside"), std::string::npos);
}

}  // namespace
