// WlDesignServer: the designer's page and its requests over HTTP, for this machine only.
#include "designer/WlDesignServer.h"

#include <httplib.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string_view>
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

// The token a request carries: in the path below /page/, else in the header or the
// token parameter.
std::string GivenToken(const httplib::Request& request) {
  const std::string_view path = request.path;
  if (path.starts_with(kPagePrefix)) {
    const std::string_view rest = path.substr(kPagePrefix.size());
    return std::string(rest.substr(0, rest.find('/')));
  }
  return request.has_header(kTokenHeader) ? request.get_header_value(kTokenHeader)
                                          : request.get_param_value("token");
}

// Compares in time independent of where the texts differ.
bool SameToken(const std::string& given, const std::string& token) {
  if (given.size() != token.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < token.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  return difference == 0;
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content(json{{"error", why}}.dump(), "application/json");
}

void Answer(httplib::Response& response, const json& body) {
  response.set_content(body.dump(), "application/json");
}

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

  // Answers a request for the form under the lock, turning refusals into their messages.
  const auto guarded = [this](auto handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard<std::mutex> lock(FLock);
      try {
        handler(request, response);
      } catch (const EWlEditRefused& refused) {
        Refuse(response, 422, refused.Message());
      } catch (const json::exception& error) {
        Refuse(response, 400, std::string("the request is not valid JSON: ") + error.what());
      } catch (const std::exception& error) {
        Refuse(response, 500, error.what());
      }
    };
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
  server.Get("/api/picture.png",
             guarded([this](const httplib::Request&, httplib::Response& response) {
               response.set_content(FApi.Picture(), "image/png");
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
                json result = FApi.Apply(json::parse(request.body));
                result["state"] = FApi.State();
                Answer(response, result);
              }));
  server.Post("/api/save",
              guarded([this](const httplib::Request& request, httplib::Response& response) {
                const json body = request.body.empty() ? json::object() : json::parse(request.body);
                json result = FApi.Save(body.value("overwrite", false));
                result["state"] = FApi.State();
                Answer(response, result);
              }));
}

}  // namespace webloom
