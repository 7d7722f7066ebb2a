// WlDesignServerTest: the designer's server over real HTTP on a free loopback port, and
// its refusals of foreign hosts and missing tokens.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "designer/WlDesignServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Fixture that writes a small form file into a temporary folder, starts the designer's server on a
// thread, and stops it again, so every test talks to a live server over loopback HTTP.
class WlDesignServerTest : public ::testing::Test {
 protected:
  // The steps run in order: the form file must exist before the API reads it, the server must be
  // bound before its port is known, and the loop after the thread start waits until Serve is
  // running so no test connects too early.
  WlDesignServerTest() {
    // Form1 is 300 by 200 and holds Page1 at 280 by 180; the picture tests expect exactly these
    // sizes, and the edit tests expect these names.
    std::ofstream(FPath) << "object Form1: TForm\n  Width = 300\n  Height = 200\n"
                            "  object Page1: TWlPage\n    Width = 280\n    Height = 180\n"
                            "  end\nend\n";
    FApi = std::make_unique<webloom::TWlDesignApi>(FPath);
    FServer = std::make_unique<webloom::TWlDesignServer>(*FApi, kToken);
    // Bind(0) returns the port the server actually listens on; every client and the Own host
    // string use this stored number.
    FPort = FServer->Bind(0);
    FThread = std::thread([this] { FServer->Serve(); });
    while (!FServer->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Stop must come before join, because join waits until Serve returns, and Serve keeps running
  // until it is stopped.
  ~WlDesignServerTest() override {
    FServer->Stop();
    FThread.join();
  }
  // The Host header is always set explicitly so tests can pose as foreign hosts; an empty token
  // leaves out the X-WebLoom-Token header entirely, which is how tests send no token or pass it as
  // a parameter instead.
  httplib::Headers Headers(const std::string& host, const std::string& token = kToken) const {
    httplib::Headers headers = {{"Host", host}};
    if (!token.empty()) headers.emplace("X-WebLoom-Token", token);
    return headers;
  }
  // The one Host value built from the loopback address and the bound port; the tests also accept
  // "localhost" with the same port.
  std::string Own() const { return "127.0.0.1:" + std::to_string(FPort); }

  // 32 lowercase hex digits, the same shape WlRandomToken is tested to produce.
  static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
  // FDir is declared before FPath, so it is built first and FPath can be derived from it.
  wltest::TempDir FDir;
  std::string FPath = FDir / "form.wlf";
  std::unique_ptr<webloom::TWlDesignApi> FApi;
  // FServer is declared after FApi, so it is destroyed first; this matters because it was built
  // from a reference to *FApi.
  std::unique_ptr<webloom::TWlDesignServer> FServer;
  int FPort = 0;
  std::thread FThread;
};

// 128 bits are 32 hex digits of 4 bits each; twenty draws must all have that length, use only
// lowercase hex, and differ from each other.
TEST(WlRandomToken, Is128RandomBitsInHex) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const std::string token = webloom::WlRandomToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    tokens.insert(token);
  }
  // The set drops repeats, so a size of 20 shows that no token came up twice.
  EXPECT_EQ(tokens.size(), 20u);
}

// The accepted path: the right Host with the token in a header, or as a parameter for the picture,
// gives real data; the page and the palette bitmaps are served without any token.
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
  // A PNG file begins with one byte, then the letters "PNG", so bytes 1 to 3 identify it.
  EXPECT_EQ(picture->body.substr(1, 3), "PNG");
  // The edit is sent with "localhost:<port>" as Host, showing that this name is accepted alongside
  // 127.0.0.1.
  const auto edit = client.Post(
      "/api/edit", Headers("localhost:" + std::to_string(FPort)),
      R"({"op":"create","class":"TWlText","parent":"Page1","left":5,"top":5})", "application/json");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->status, 200);
  // The first TWlText created on this form is named Text1.
  EXPECT_EQ(json::parse(edit->body)["name"], "Text1");
  // The page and its files need no token.
  const auto page = client.Get("/?token=", Headers(Own(), ""));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<!DOCTYPE html>"), std::string::npos);
  const auto bitmap = client.Get("/palette/TWLTEXT.bmp", Headers(Own(), ""));
  ASSERT_TRUE(bitmap);
  // Windows bitmaps start with the letters "BM".
  EXPECT_EQ(bitmap->body.substr(0, 2), "BM");
}

// Each host differs from the accepted one in one way: a foreign name, no port, the wrong port, a
// lookalike name that starts with "localhost", another loopback address, or nothing at all.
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
      // A refusal must not leak any form content, not even the form's name.
      EXPECT_EQ(answer->body.find("Form1"), std::string::npos);
    }
    const auto edit = client.Post("/api/edit", Headers(host),
                                  R"({"op":"delete","components":["Page1"]})", "application/json");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->status, 403) << host;
  }
  // CanUndo staying false shows that none of the refused delete edits reached the editor.
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

TEST_F(WlDesignServerTest, RefusesRequestsWithoutTheToken) {
  httplib::Client client("127.0.0.1", FPort);
  // Wrong tokens: empty, differing only in the last digit, the first half only, and the full token
  // plus one extra character, so the comparison has to cover the whole length.
  const std::vector<std::string> tokens = {"", "0123456789abcdef0123456789abcdee",
                                           "0123456789abcdef", std::string(kToken) + "0"};
  for (const std::string& token : tokens) {
    // The /page/<token>/ routes carry the wrong token in the path itself, so the token check also
    // covers tokens given as part of the path.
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
  // An unchanged "modified" flag shows that the refused saves and edits left the document as it
  // was.
  EXPECT_FALSE(FApi->State()["modified"]);
}

// Valid JSON that the editor rejects gives 422 with the editor's message, unreadable JSON gives
// 400, and a body that is too large gives 413; none of them changes the form.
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
  // 5 << 20 is 5 MiB of spaces, which the server refuses as too large (413) without reading it as
  // an edit.
  const auto huge =
      client.Post("/api/edit", Headers(Own()), std::string(5 << 20, ' '), "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_FALSE(FApi->Editor().CanUndo());
  // An empty body is a plain save, and it succeeds even though there was no change.
  const auto save = client.Post("/api/save", Headers(Own()), "", "application/json");
  ASSERT_TRUE(save);
  EXPECT_EQ(json::parse(save->body)["saved"], true);
}

TEST_F(WlDesignServerTest, ServesThePageAndTheFilesOfTheFormsFolderBelowTheToken) {
  std::filesystem::create_directories(FDir / "images");
  std::ofstream(FDir / "images/logo.gif") << "GIF89a-logo";
  httplib::Client client("127.0.0.1", FPort);
  const std::string page = "/page/" + std::string(kToken) + "/";
  // The "?v=3" query does not change which file is served.
  const auto html = client.Get(page + "?v=3", Headers(Own(), ""));
  ASSERT_TRUE(html);
  EXPECT_EQ(html->status, 200);
  EXPECT_NE(html->body.find("<HTML>"), std::string::npos);
  EXPECT_EQ(html->get_header_value("Content-Type"), "text/html; charset=iso-8859-1");
  // rfind with position 0 checks for a prefix: the Content-Security-Policy header must begin with
  // the sandbox rule.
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

// Every path either leaves the folder, goes through a link that points outside it, is hidden, or
// is not in plain form; each must be refused without the "classified" text appearing in the reply.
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
  // up is the path from the form's folder to the secret and begins with "../"; the percent-encoded
  // case swaps that first "../" for "%2e%2e/".
  const std::string up = std::filesystem::relative(outside / "secret.txt", FDir.Path()).string();
  // "sub/../form.wlf", "./form.wlf" and "sub//form.wlf" would point at a file inside the folder,
  // yet they are still refused with 403: any dot segment or empty segment is refused. Only the
  // plain directory "sub" and a missing file get 404.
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

// The edit whose value nests 100,000 arrays, in every part of a request that is read.
TEST_F(WlDesignServerTest, RefusesDeeplyNestedRequestsAndStaysUp) {
  httplib::Client client("127.0.0.1", FPort);
  // Two hundred thousand characters: 100,000 opening brackets followed by as many closing ones,
  // which is valid JSON nested far past the 64 levels allowed.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The deep value appears as an edit value, inside a batch, as the whole body, as a copy list and
  // as a save option; each must give 422 naming the 64 limit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/api/edit",
       R"({"op":"set","component":"Page1","property":"PageTitle","value":)" + deep + "}"},
      {"/api/edit", R"({"op":"batch","edits":[{"op":"set","value":)" + deep + "}]}"},
      {"/api/edit", deep},
      {"/api/copy", R"({"components":)" + deep + "}"},
      {"/api/save", R"({"overwrite":)" + deep + "}"},
  };
  for (const auto& [path, body] : cases) {
    const auto answer = client.Post(path, Headers(Own()), body, "application/json");
    // No answer at all would mean the server process had crashed on the deep input.
    ASSERT_TRUE(answer) << path << ": no answer, the server died";
    EXPECT_EQ(answer->status, 422) << path;
    EXPECT_NE(json::parse(answer->body)["error"].get<std::string>().find("more than 64 deep"),
              std::string::npos);
  }
  // A normal request after the deep ones shows the server is still answering.
  const auto state = client.Get("/api/state", Headers(Own()));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, 200);
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

TEST_F(WlDesignServerTest, TakesTheTokenParameterOnlyForThePicture) {
  httplib::Client client("127.0.0.1", FPort);
  const std::string token = std::string("token=") + kToken;
  for (const std::string path : {"/api/state", "/api/palette", "/api/findings", "/api/fonts",
                                 "/api/properties?component=Page1", "/api/events?since=0"}) {
    // The token goes after "?" or, for paths that already have a query, after "&"; for example
    // "/api/events?since=0&token=...".
    const std::string address = path + (path.find('?') == std::string::npos ? "?" : "&") + token;
    const auto answer = client.Get(address, Headers(Own(), ""));
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 403) << path;
    EXPECT_EQ(answer->body.find("Page1"), std::string::npos) << path;
  }
  const auto edit = client.Post("/api/edit?" + token, Headers(Own(), ""),
                                R"({"op":"delete","components":["Page1"]})", "application/json");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->status, 403);
  EXPECT_FALSE(FApi->Editor().CanUndo());
  // The picture accepts the token parameter even when another parameter comes first.
  const auto picture = client.Get("/api/picture.png?v=3&" + token, Headers(Own(), ""));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
}

// Width and height of a PNG file, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
  const auto word = [&](size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png.at(at + i));
    return value;
  };
  return {word(16), word(20)};
}

TEST_F(WlDesignServerTest, PaintsAnAreaOfTheForm) {
  httplib::Client client("127.0.0.1", FPort);
  const auto whole = client.Get("/api/picture.png", Headers(Own()));
  ASSERT_TRUE(whole);
  // With no area given, the picture has the size of the whole form, 300 by 200.
  EXPECT_EQ(PngSize(whole->body), std::make_pair(300u, 200u));
  // A negative top is accepted, and the picture has exactly the requested width and height, 40 by
  // 30.
  const auto area =
      client.Get("/api/picture.png?left=10&top=-5&width=40&height=30", Headers(Own()));
  ASSERT_TRUE(area);
  ASSERT_EQ(area->status, 200) << area->body;
  EXPECT_EQ(area->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(PngSize(area->body), std::make_pair(40u, 30u));
  // Refused areas: zero width, missing height, a left that is not a number, and a width of 99999,
  // which is too large; each gives 422.
  for (const char* query :
       {"?left=1&top=1&width=0&height=5", "?left=1&top=1&width=5", "?left=x&top=1&width=5&height=5",
        "?left=1&top=1&width=99999&height=5"}) {
    const auto bad = client.Get(std::string("/api/picture.png") + query, Headers(Own()));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 422) << query;
  }
}

TEST_F(WlDesignServerTest, AnswersBadPathsWithAClearRefusal) {
  httplib::Client client("127.0.0.1", FPort);
  const std::string page = "/page/" + std::string(kToken) + "/";
  // Past 8 KB the request line is refused before it is read as a path; a path that names
  // nothing is refused by the router: both with a message, as every refusal.
  for (const std::string& path : {page + "%FF%FE", page + "a%C3", page + std::string(3000, 'x'),
                                  page + std::string(9000, 'x'), std::string("/nowhere")}) {
    const auto answer = client.Get(path, Headers(Own(), ""));
    ASSERT_TRUE(answer) << path;
    EXPECT_GE(answer->status, 400) << path;
    EXPECT_LT(answer->status, 500) << path;
    EXPECT_NE(json::parse(answer->body)["error"].get<std::string>(), "") << path;
  }
}

TEST_F(WlDesignServerTest, RefusalsQuoteOnlyABoundedPartOfTheRequest) {
  httplib::Client client("127.0.0.1", FPort);
  // 3 << 20 is 3 MiB, below the 5 MiB limit, so these bodies are parsed rather than refused for
  // their size.
  const std::string big(3 << 20, 'n');
  // Two are well-formed edits with a huge name, refused by the editor (422); two are broken JSON,
  // one with a huge bare word and one with an unfinished string, refused by the parser (400).
  // Every reply must stay under 1100 bytes.
  const std::vector<std::pair<std::string, int>> cases = {
      {R"({"op":"rename","component":"Page1","name":")" + big + R"("})", 422},
      {R"({"op":"rename","component":")" + big + R"(","name":"x"})", 422},
      {R"({"op":)" + big + "}", 400},
      {R"({"op":")" + big, 400},
  };
  for (const auto& [body, status] : cases) {
    const auto answer = client.Post("/api/edit", Headers(Own()), body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status) << answer->body.substr(0, 200);
    EXPECT_LT(answer->body.size(), 1100u) << answer->body.substr(0, 200);
  }
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

TEST_F(WlDesignServerTest, RefusesAStaleEditWithTheVersion) {
  httplib::Client client("127.0.0.1", FPort);
  // An edit that names version 0 while the document is at version 0 is applied, and the version
  // becomes 1; with "delta" set, the reply has no full "state".
  const auto moved =
      client.Post("/api/edit", Headers(Own()),
                  R"({"op":"move","components":["Page1"],"dx":1,"dy":0,"version":0,"delta":true})",
                  "application/json");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(json::parse(moved->body)["version"], 1);
  EXPECT_FALSE(json::parse(moved->body).contains("state"));
  // This edit still names version 0 after the move raised it to 1, so it is refused with 409, and
  // the reply gives the current version.
  const auto stale =
      client.Post("/api/edit", Headers(Own()),
                  R"({"op":"set","component":"Page1","property":"Left","value":50,"version":0})",
                  "application/json");
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->status, 409);
  EXPECT_EQ(json::parse(stale->body)["version"], 1);
}

// A page waiting for the next change hears of an edit made meanwhile by another, and the
// wait holds up no other request.
TEST_F(WlDesignServerTest, TellsWaitingPagesOfChanges) {
  // The waiting client runs on its own thread with a 60-second read timeout, so it is still
  // waiting while the edit goes through on a second connection.
  std::future<httplib::Result> waiting = std::async(std::launch::async, [this] {
    httplib::Client client("127.0.0.1", FPort);
    client.set_read_timeout(std::chrono::seconds(60));
    return client.Get("/api/events?since=0", Headers(Own()));
  });
  httplib::Client client("127.0.0.1", FPort);
  const auto edit = client.Post(
      "/api/edit", Headers(Own()),
      R"({"op":"create","class":"TWlText","parent":"Page1","left":5,"top":5,"delta":true})",
      "application/json");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->status, 200);
  // get() blocks until the waiting request has been answered, which here happens because of the
  // edit.
  const httplib::Result heard = waiting.get();
  ASSERT_TRUE(heard);
  const json changes = json::parse(heard->body);
  EXPECT_EQ(changes["version"], 1);
  EXPECT_EQ(changes["controls"][0]["name"], "Text1");
  // "orders" lists the children of each parent in order; Page1 now holds only Text1.
  EXPECT_EQ(changes["orders"]["Page1"], json({"Text1"}));

  // With no change the wait ends empty; a version it no longer knows gets the whole state.
  FServer->SetEventWait(std::chrono::milliseconds(50));
  // since=1 is the current version; nothing changes, so the answer has version 1 and an empty list
  // of controls.
  const auto idle = client.Get("/api/events?since=1", Headers(Own()));
  ASSERT_TRUE(idle);
  EXPECT_EQ(json::parse(idle->body)["version"], 1);
  EXPECT_EQ(json::parse(idle->body)["controls"], json::array());
  // Version 7 was never reached, so the server sends the whole state instead of changes.
  const auto ahead = client.Get("/api/events?since=7", Headers(Own()));
  ASSERT_TRUE(ahead);
  EXPECT_EQ(json::parse(ahead->body)["state"]["form"]["name"], "Form1");
  const auto bad = client.Get("/api/events?since=soon", Headers(Own()));
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 422);
}

TEST_F(WlDesignServerTest, CopiesAndListsFonts) {
  httplib::Client client("127.0.0.1", FPort);
  const auto copy =
      client.Post("/api/copy", Headers(Own()), R"({"components":["Page1"]})", "application/json");
  ASSERT_TRUE(copy);
  // The copied text is the form-file text of Page1, starting with its "object" line.
  EXPECT_EQ(json::parse(copy->body)["text"].get<std::string>().rfind("object Page1: TWlPage\n", 0),
            0u);
  const auto fonts = client.Get("/api/fonts", Headers(Own()));
  ASSERT_TRUE(fonts);
  const json faces = json::parse(fonts->body);
  ASSERT_TRUE(faces.is_array());
  // Each face must sort strictly after the one before it, so the list is sorted and has no
  // repeats.
  for (size_t i = 1; i < faces.size(); ++i) EXPECT_LT(faces[i - 1], faces[i]);
}

// Connections that never finish their headers each hold only themselves: a request of the
// page beside forty of them is answered, well within the client's generous wait.
TEST_F(WlDesignServerTest, AnswersBesideConnectionsThatNeverFinishTheirHeaders) {
  // Forty raw sockets each send a request line and a Host header but never the blank line that
  // ends the headers.
  std::vector<int> idle;
  for (int i = 0; i < 40; ++i) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(FPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string start = "GET /api/state HTTP/1.1\r\nHost: " + Own() + "\r\n";
    ASSERT_EQ(::send(socket, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    idle.push_back(socket);
  }
  httplib::Client client("127.0.0.1", FPort);
  // The generous 15-second timeouts give the answer time to arrive; a server that let the stalled
  // connections block it would make this request run past them and fail.
  client.set_connection_timeout(std::chrono::seconds(15));
  client.set_read_timeout(std::chrono::seconds(15));
  const auto state = client.Get("/api/state", Headers(Own()));
  // The raw sockets are closed before the checks, so they are closed even if the ASSERT below ends
  // the test early.
  for (const int socket : idle) ::close(socket);
  ASSERT_TRUE(state) << "no answer within 15 s";
  EXPECT_EQ(state->status, 200);
}

}  // namespace
