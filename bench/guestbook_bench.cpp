// guestbook_bench: the guestbook's own work for one request, in one process, as a FastCGI
// process does it: the form is loaded and the database opened once, then request after
// request is answered into memory. What the web server, the network and process start-up
// add is measured by bin/cgi_bench.
//
// Measured: a GET of the first page of entries (with the chart of entries per day, drawn
// once and then taken as it stands), a GET of the second page, and a POST that signs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "Guestbook.h"
#include "SqliteStore.h"
#include "webloom/server/WlCGI.h"

namespace {

/// A guestbook on a fresh database of entries in a private folder, removed afterwards.
class Book {
 public:
  explicit Book(int entries) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/wl-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FFolder = pattern;
    guestbook::GuestbookSettings settings;
    settings.FormPath = WL_GUESTBOOK_FORM;
    settings.DatabasePath = FFolder + "/guestbook.db";
    settings.ChartFolder = FFolder + "/charts/";
    settings.ChartAddress = "/charts/";
    {
      guestbook::SqliteStore store(settings.DatabasePath);
      for (int i = 1; i <= entries; ++i)
        store.Add("Visitor " + std::to_string(i),
                  "Hello from a visitor, a line of about sixty characters.", std::time(nullptr));
    }
    FBook.emplace(std::move(settings));
  }
  ~Book() {
    FBook.reset();
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }

  /// Answers one request; the response goes to memory and is thrown away.
  std::size_t Answer(const std::string& method, const std::string& query, const std::string& body) {
    std::map<std::string, std::string> variables{{"REQUEST_METHOD", method},
                                                 {"QUERY_STRING", query}};
    if (method == "POST") {
      variables["CONTENT_TYPE"] = "application/x-www-form-urlencoded";
      variables["CONTENT_LENGTH"] = std::to_string(body.size());
    }
    std::string input = body;
    std::FILE* in = fmemopen(input.data(), input.size() + 1, "r");
    char* response = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&response, &size);
    {
      webloom::TWlCGI cgi;
      cgi.SetEnvironment([&variables](const std::string& name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional(it->second);
      });
      cgi.SetInput(in);
      cgi.SetOutput(out);
      if (!FBook->Answer(cgi)) throw std::runtime_error(method + " was not served");
      FBook->Idle();
    }
    std::fclose(out);
    std::fclose(in);
    std::free(response);
    return size;
  }

 private:
  std::string FFolder;
  std::optional<guestbook::Guestbook> FBook;
};

void BM_GuestbookGet(benchmark::State& state, const char* query) {
  Book book(30);
  std::size_t bytes = book.Answer("GET", query, "");
  for (auto _ : state) bytes = book.Answer("GET", query, "");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_GuestbookGet, FirstPage, "");
BENCHMARK_CAPTURE(BM_GuestbookGet, SecondPage, "page=2");

void BM_GuestbookPost(benchmark::State& state) {
  Book book(30);
  for (auto _ : state) book.Answer("POST", "", "name=Bench&message=A+benchmark+entry.");
}
BENCHMARK(BM_GuestbookPost);

}  // namespace
