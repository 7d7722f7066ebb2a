// WlDesignServer: the designer's page and its requests over HTTP, for this machine only.
#include "designer/WlDesignServer.h"

#include <httplib.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "designer/WlDesignerPage.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

using json = nlohmann::json;

constexpr const char* kTokenHeader = "X-WebLoom-Token";

// Largest request body: an edit is a few kilobytes; a whole form's lines far less than this.
constexpr size_t kMaxRequestBytes = size_t{4} << 20;

const char* ContentType(std::string_view name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  return "application/octet-stream";
}

// The type of a file of the form's folder, by its extension (in any case); a page of this
// package is Latin-1.
const char* FileType(const std::string& name) {
  static constexpr std::pair<const char*, const char*> kTypes[] = {
      {".GIF", "image/gif"},
      {".PNG", "image/png"},
      {".JPG", "image/jpeg"},
      {".JPEG", "image/jpeg"},
      {".BMP", "image/bmp"},
      {".ICO", "image/x-icon"},
      {".HTML", "text/html; charset=iso-8859-1"},
      {".HTM", "text/html; charset=iso-8859-1"},
      {".CSS", "text/css"},
      {".JS", "text/javascript"},
      {".TXT", "text/plain"}};
  const std::string upper = vcl::UpperCase(name);
  for (const auto& [extension, type] : kTypes)
    if (upper.ends_with(extension)) return type;
  return "application/octet-stream";
}

// The rendered page and the files it refers to run as a sandboxed frame of their own
// origin: their scripts cannot reach the designer, and nothing comes from elsewhere.
constexpr const char* kPagePolicy =
    "sandbox allow-scripts; default-src 'none'; img-src 'self' data:; "
    "style-src 'unsafe-inline'; script-src 'unsafe-inline'";

// Where the page frame's address starts: /page/TOKEN/ is the rendered page, and
// /page/TOKEN/PATH the file PATH of the form's folder, so the page's relative addresses
// (images/logo.gif) reach the folder with the token in the path.
constexpr std::string_view kPagePrefix = "/page/";

// The one route an <img> loads, which cannot send a header: it may carry the token as a
// parameter.
constexpr std::string_view kPicturePath = "/api/picture.png";

// The token a request carries: in the path below /page/, else in the header, or for the
// picture the token parameter.
std::string GivenToken(const httplib::Request& request) {
  const std::string_view path = request.path;
  if (path.starts_with(kPagePrefix)) {
    const std::string_view rest = path.substr(kPagePrefix.size());
    return std::string(rest.substr(0, rest.find('/')));
  }
  if (request.has_header(kTokenHeader)) return request.get_header_value(kTokenHeader);
  return path == kPicturePath ? request.get_param_value("token") : std::string();
}

// Compares in time independent of where the texts differ.
bool SameToken(const std::string& given, const std::string& token) {
  if (given.size() != token.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < token.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  return difference == 0;
}

// Longest message a refusal carries: enough for any of the designer's own, so a message
// that quotes the request (a parser's "last read") never sends it back whole.
constexpr size_t kMaxMessageBytes = 1000;

// JSON as UTF-8; bytes that are not (a path's, a file name's) become U+FFFD.
std::string Dumped(const json& body) {
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Refuse(httplib::Response& response, int status, std::string why, json more = json::object()) {
  if (why.size() > kMaxMessageBytes) {
    size_t cut = kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(why[cut]) & 0xC0) == 0x80) --cut;
    why.resize(cut);
    why += "...";
  }
  response.status = status;
  more["error"] = std::move(why);
  response.set_content(Dumped(more), "application/json");
}

void Answer(httplib::Response& response, const json& body) {
  response.set_content(Dumped(body), "application/json");
}

// The request's whole-number parameter, if it has one.
std::optional<long> Parameter(const httplib::Request& request, const char* name) {
  if (!request.has_param(name)) return std::nullopt;
  const std::string text = request.get_param_value(name);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw EWlEditRefused(std::string("'") + name + "' must be a whole number, found '" +
                         vcl::Abbreviated(text) + "'");
  return value;
}

// The rectangle of the form a picture request asks for, if any.
std::optional<TWlArea> PictureArea(const httplib::Request& request) {
  const auto left = Parameter(request, "left"), top = Parameter(request, "top"),
             width = Parameter(request, "width"), height = Parameter(request, "height");
  if (!left && !top && !width && !height) return std::nullopt;
  if (!left || !top || !width || !height)
    throw EWlEditRefused("a picture of an area needs left, top, width and height");
  constexpr long kMaxSide = 16384;
  if (*width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
    throw EWlEditRefused("the area's width and height must be 1 to " + std::to_string(kMaxSide));
  if (*left < INT32_MIN || *left > INT32_MAX || *top < INT32_MIN || *top > INT32_MAX)
    throw EWlEditRefused("the area's left and top must be whole numbers of 32 bits");
  return TWlArea{static_cast<int>(*left), static_cast<int>(*top), static_cast<int>(*width),
                 static_cast<int>(*height)};
}

// Runs each connection on a thread of its own, up to kMaxConnections at once (past that,
// accepting waits until one ends). The library's fixed pool lets a few connections that
// never finish their headers hold every thread until their read times out, and with them
// the page's requests.
class TConnectionThreads : public httplib::TaskQueue {
 public:
  static constexpr int kMaxConnections = 256;

  void enqueue(std::function<void()> work) override {
    std::unique_lock<std::mutex> lock(FLock);
    FEnded.wait(lock, [this] { return FRunning < kMaxConnections; });
    ++FRunning;
    lock.unlock();
    // Shared, so that the work is still at hand when no thread can be made.
    const auto task = std::make_shared<std::function<void()>>(std::move(work));
    try {
      std::thread([this, task] {
        (*task)();
        const std::lock_guard<std::mutex> done(FLock);
        --FRunning;
        FEnded.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      // No thread to be had: answer on the accepting thread instead of dropping it.
      (*task)();
      const std::lock_guard<std::mutex> done(FLock);
      --FRunning;
    }
  }

  void shutdown() override {
    std::unique_lock<std::mutex> lock(FLock);
    FEnded.wait(lock, [this] { return FRunning == 0; });
  }

 private:
  std::mutex FLock;
  std::condition_variable FEnded;
  int FRunning = 0;
};

}  // namespace

std::string WlRandomToken() {
  unsigned char bytes[16];
  size_t done = 0;
  while (done < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + done, sizeof bytes - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw vcl::Exception(std::string("cannot read the system's random source: ") +
                           std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    token += kDigits[byte >> 4];
    token += kDigits[byte & 15];
  }
  return token;
}

TWlDesignServer::TWlDesignServer(TWlDesignApi& api, std::string token)
    : FApi(api),
      FToken(std::move(token)),
      FFiles(WlFolderOf(api.Path())),
      FServer(std::make_unique<httplib::Server>()) {
  FServer->set_payload_max_length(kMaxRequestBytes);
  // The library's default also sets SO_REUSEPORT, which would let a second server share a
  // port in use and take half its requests; a taken port must be refused instead.
  FServer->set_socket_options([](int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A browser keeps idle connections open; a short wait lets Stop end them soon.
  FServer->set_keep_alive_timeout(1);
  FServer->set_read_timeout(5);
  FServer->new_task_queue = [] { return new TConnectionThreads; };
  // A fault of the server itself still answers with its message.
  FServer->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr fault) {
        try {
          std::rethrow_exception(fault);
        } catch (const std::exception& error) {
          Refuse(response, 500, error.what());
        } catch (...) {
          Refuse(response, 500, "unknown fault");
        }
      });
  // What the HTTP library refuses itself (a request line past 8 KB, a path that nothing
  // serves) comes without a body: it gets a message as every other refusal.
  using Result = httplib::Server::HandlerResponse;
  FServer->set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return Result::Unhandled;
        switch (response.status) {
          case 404:
            Refuse(response, 404, "nothing is served at this path");
            break;
          case 414:
            Refuse(response, 414, "the request line is longer than 8192 bytes");
            break;
          default:
            Refuse(response, response.status,
                   "the request was refused (HTTP status " + std::to_string(response.status) + ")");
        }
        return Result::Handled;
      }));
  Route();
}

TWlDesignServer::~TWlDesignServer() { Stop(); }

int TWlDesignServer::Bind(int port) {
  const int bound = port == 0 ? FServer->bind_to_any_port("127.0.0.1")
                              : (FServer->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0)
    throw vcl::Exception("cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " +
                         std::strerror(errno));
  FPort = bound;
  return bound;
}

void TWlDesignServer::Serve() { FServer->listen_after_bind(); }

bool TWlDesignServer::Running() const { return FServer->is_running(); }

void TWlDesignServer::Stop() {
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  if (FServer->is_running()) FServer->stop();
}

std::string TWlDesignServer::Address() const {
  return "http://127.0.0.1:" + std::to_string(FPort) + "/?token=" + FToken;
}

void TWlDesignServer::Route() {
  httplib::Server& server = *FServer;
  server.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        using Result = httplib::Server::HandlerResponse;
        const std::string host = request.get_header_value("Host");
        const std::string port = ":" + std::to_string(FPort);
        if (host != "127.0.0.1" + port && !vcl::SameText(host, "localhost" + port)) {
          Refuse(response, 403, "this designer answers only at 127.0.0.1" + port);
          return Result::Handled;
        }
        response.set_header("Referrer-Policy", "no-referrer");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Cache-Control", "no-store");
        if (request.path.starts_with("/api/") || request.path.starts_with(kPagePrefix)) {
          if (!SameToken(GivenToken(request), FToken)) {
            Refuse(response, 403, "missing or wrong token; open the address the designer printed");
            return Result::Handled;
          }
        }
        return Result::Unhandled;
      });

  // Answers a request, turning refusals into their messages.
  const auto answered = [](auto handler) {
    return [handler](const httplib::Request& request, httplib::Response& response) {
      try {
        handler(request, response);
      } catch (const EWlEditConflict& conflict) {
        Refuse(response, 409, conflict.Message(), {{"version", conflict.Version}});
      } catch (const EWlEditRefused& refused) {
        Refuse(response, 422, refused.Message());
      } catch (const json::exception& error) {
        Refuse(response, 400, std::string("the request is not valid JSON: ") + error.what());
      } catch (const std::exception& error) {
        Refuse(response, 500, error.what());
      }
    };
  };
  // Answers a request for the form under the lock; pages waiting for a change hear of it.
  const auto guarded = [this, answered](auto handler) {
    return answered([this, handler](const httplib::Request& request, httplib::Response& response) {
      {
        const std::lock_guard<std::mutex> lock(FLock);
        handler(request, response);
      }
      FChanged.notify_all();
    });
  };

  // The page keeps the token of its address (/?token=...): it is served at / itself.
  const auto file = [](const std::string& name, httplib::Response& response) {
    for (const TWlResource& file : WlDesignerFiles())
      if (file.Name == name) {
        response.set_header("Content-Security-Policy",
                            "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
        return response.set_content(std::string(file.Data), ContentType(name));
      }
    Refuse(response, 404, "no file " + name);
  };
  server.Get("/", [file](const httplib::Request&, httplib::Response& response) {
    file("designer.html", response);
  });
  server.Get(R"(/([a-z]+\.(html|js|css)))",
             [file](const httplib::Request& request, httplib::Response& response) {
               file(request.matches[1], response);
             });
  server.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(WlPackageIcon().Data), "image/x-icon");
  });
  server.Get(R"(/palette/([A-Z0-9_]+)\.bmp)",
             [](const httplib::Request& request, httplib::Response& response) {
               const std::string_view bitmap = WlFindPaletteBitmap(request.matches[1].str());
               if (bitmap.empty()) return Refuse(response, 404, "no bitmap");
               response.set_content(std::string(bitmap), "image/bmp");
             });
  server.Get("/api/state", guarded([this](const httplib::Request&, httplib::Response& response) {
               Answer(response, FApi.State());
             }));
  server.Get("/api/palette", guarded([](const httplib::Request&, httplib::Response& response) {
               Answer(response, TWlDesignApi::Palette());
             }));
  server.Get("/api/properties",
             guarded([this](const httplib::Request& request, httplib::Response& response) {
               std::string name;
               try {
                 name = WlUtf8ToLatin1(request.get_param_value("component"), "the component");
               } catch (const vcl::Exception& error) {
                 throw EWlEditRefused(error.Message());
               }
               Answer(response, FApi.Properties(name));
             }));
  server.Get("/api/findings", guarded([this](const httplib::Request&, httplib::Response& response) {
               Answer(response, FApi.Findings());
             }));
  server.Get(std::string(kPicturePath),
             guarded([this](const httplib::Request& request, httplib::Response& response) {
               response.set_content(FApi.Picture(PictureArea(request)), "image/png");
             }));
  server.Get("/api/fonts", guarded([this](const httplib::Request&, httplib::Response& response) {
               Answer(response, FApi.Fonts());
             }));
  // Waits for a change past the version the page knows, without the lock meanwhile.
  server.Get(
      "/api/events", answered([this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<long> since = Parameter(request, "since");
        if (!since) throw EWlEditRefused("the request needs 'since', a version");
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait_for(lock, FEventWait, [&] { return FStopping || FApi.Version() != *since; });
        Answer(response, FApi.Changes(*since));
      }));
  server.Get(R"(/page/[0-9a-f]+/)",
             guarded([this](const httplib::Request&, httplib::Response& response) {
               response.set_header("Content-Security-Policy", kPagePolicy);
               response.set_content(FApi.Html(), "text/html; charset=iso-8859-1");
             }));
  // The files are read-only and the form's lock is not needed: they are not the form.
  server.Get(R"(/page/[0-9a-f]+/(.+))",
             [this](const httplib::Request& request, httplib::Response& response) {
               const std::string relative = request.matches[1];
               try {
                 std::string bytes = FFiles.Read(relative);
                 response.set_header("Content-Security-Policy", kPagePolicy);
                 response.set_content(std::move(bytes), FileType(relative));
               } catch (const EWlFileRefused& refused) {
                 Refuse(response, refused.NotFound ? 404 : 403, refused.Message());
               } catch (const vcl::Exception& error) {
                 Refuse(response, 403, error.Message());
               }
             });
  server.Post("/api/edit",
              guarded([this](const httplib::Request& request, httplib::Response& response) {
                Answer(response, FApi.Apply(TWlDesignApi::ParseRequest(request.body)));
              }));
  server.Post("/api/copy",
              guarded([this](const httplib::Request& request, httplib::Response& response) {
                Answer(response, FApi.Copy(TWlDesignApi::ParseRequest(request.body)));
              }));
  server.Post(
      "/api/save", guarded([this](const httplib::Request& request, httplib::Response& response) {
        const json body =
            request.body.empty() ? json::object() : TWlDesignApi::ParseRequest(request.body);
        const auto overwrite = body.is_object() ? body.find("overwrite") : body.end();
        json result =
            FApi.Save(overwrite != body.end() && overwrite->is_boolean() && overwrite->get<bool>());
        result["state"] = FApi.State();
        Answer(response, result);
      }));
}

}  // namespace webloom
