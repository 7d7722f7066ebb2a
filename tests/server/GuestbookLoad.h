// GuestbookLoad: visitors posting to the guestbook at once through a server, and what the
// guestbook shows afterwards. Traffic goes to 127.0.0.1 only.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include "ServeProcess.h"

namespace wltest {

/// Reads the first page and the chart it shows; empty when both came back whole (200, the
/// chart a GIF), else what went wrong.
inline std::string ReadPageAndChart(int port) {
  std::string error;
  const auto page = Exchange(port, Request("GET", "/cgi-bin/guestbook", ""), error);
  if (!page) return error;
  if (page->StatusLine != "HTTP/1.1 200 OK") return "page: " + page->StatusLine;
  const std::string marker = "<IMG SRC=\"/images/guestbook/";
  const std::size_t at = page->Body.find(marker);
  if (at == std::string::npos) return "page without a chart";
  const std::size_t start = at + marker.size() - std::string("/images/guestbook/").size();
  const std::string address = page->Body.substr(start, page->Body.find('"', start) - start);
  const auto chart = Exchange(port, Request("GET", address, ""), error);
  if (!chart) return address + ": " + error;
  if (chart->StatusLine != "HTTP/1.1 200 OK" || chart->ContentType != "image/gif" ||
      chart->Body.rfind("GIF8", 0) != 0)
    return address + ": " + chart->StatusLine + " " + chart->ContentType;
  return "";
}

inline constexpr int Connections = 8;
inline constexpr int MaxPostsPerConnection = 400;
inline constexpr auto LoadTime = 10s;

/// What happened to the posts of a load run.
struct LoadResult {
  std::vector<std::string> Acknowledged;          // names of entries answered 2xx
  std::vector<std::string> Failures;              // status lines or errors of the others
  std::vector<Clock::time_point> AcknowledgedAt;  // when each answer came
};

/// Posts from Connections threads until LoadTime is over, each entry named uniquely.
/// during runs on the calling thread while the load goes on; it is given the number of
/// posts answered so far.
/// With read, each connection also reads the first page and its chart after every post, as
/// a visitor's browser does; a read that fails counts as a failure too. Each connection stops
/// after maxPosts posts, answered or not.
inline LoadResult PostUnderLoad(
    int port, const std::function<void(const std::function<std::size_t()>&)>& during = {},
    bool read = false, int maxPosts = MaxPostsPerConnection) {
  LoadResult result;
  std::mutex lock;
  const auto deadline = Clock::now() + LoadTime;
  std::vector<std::thread> threads;
  for (int c = 0; c < Connections; ++c) {
    threads.emplace_back([&, c] {
      for (int i = 0; i < maxPosts && Clock::now() < deadline; ++i) {
        const std::string name = "c" + std::to_string(c) + "n" + std::to_string(i);
        std::string error;
        const auto response = Exchange(
            port, Request("POST", "/cgi-bin/guestbook", "name=" + name + "&message=load"), error);
        std::string readFailure;
        if (read) readFailure = ReadPageAndChart(port);
        const std::lock_guard guard(lock);
        if (response && response->StatusLine.rfind("HTTP/1.1 2", 0) == 0) {
          result.Acknowledged.push_back(name);
          result.AcknowledgedAt.push_back(Clock::now());
        } else {
          result.Failures.push_back(name + ": " + (response ? response->StatusLine : error));
        }
        if (!readFailure.empty()) result.Failures.push_back(name + " read: " + readFailure);
      }
    });
  }
  if (during)
    during([&] {
      const std::lock_guard guard(lock);
      return result.Acknowledged.size();
    });
  for (auto& thread : threads) thread.join();
  return result;
}

/// How many times each name is shown on the guestbook's pages, read until the page past
/// the last answers 404.
inline std::map<std::string, int> ShownNames(int port, std::string& error) {
  std::map<std::string, int> names;
  for (int page = 1; page < 10000; ++page) {
    const auto response = Exchange(
        port, Request("GET", "/cgi-bin/guestbook?page=" + std::to_string(page), ""), error);
    if (!response) return names;
    if (response->StatusLine == "HTTP/1.1 404 Not Found") return names;
    const std::string& body = response->Body;
    for (std::size_t end = 0; (end = body.find("</B> wrote:", end)) != std::string::npos; ++end) {
      const std::size_t start = body.rfind("<B>", end);
      if (start != std::string::npos) ++names[body.substr(start + 3, end - start - 3)];
    }
  }
  return names;
}

/// Every acknowledged entry is stored exactly once and shown exactly once, nothing is stored
/// twice, and the page shows what is stored.
inline void ExpectStoredAndShownOnce(const std::vector<std::string>& acknowledged,
                                     const std::map<std::string, int>& stored,
                                     const std::map<std::string, int>& shown) {
  for (const std::string& name : acknowledged) {
    EXPECT_EQ(stored.count(name) ? stored.at(name) : 0, 1) << name << " stored";
    EXPECT_EQ(shown.count(name) ? shown.at(name) : 0, 1) << name << " shown";
  }
  for (const auto& [name, count] : stored) EXPECT_EQ(count, 1) << name << " stored twice";
  EXPECT_EQ(shown, stored);
}

}  // namespace wltest
