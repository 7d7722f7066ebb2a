/* cgi_baseline: the smallest CGI program that answers with a page of a given size.
 *
 * It writes the same header as TWlCGI's Send and a body of WL_PAGE_SIZE bytes (a plain
 * HTML page padded with blanks), so that bin/cgi_bench can compare the guestbook
 * with the cost of the server and of starting any process. */
#include <stdio.h>
#include <string.h>

#ifndef WL_PAGE_SIZE
#define WL_PAGE_SIZE 2048
#endif

int main(void) {
  static const char head[] = "<HTML><BODY>";
  static const char tail[] = "</BODY></HTML>\r\n";
  static char body[WL_PAGE_SIZE > 64 ? WL_PAGE_SIZE : 64];
  const size_t size = sizeof body;
  memset(body, ' ', size);
  memcpy(body, head, sizeof head - 1);
  memcpy(body + size - (sizeof tail - 1), tail, sizeof tail - 1);
  fputs("Content-Type: text/html\r\n\r\n", stdout);
  if (fwrite(body, 1, size, stdout) != size || fflush(stdout) != 0) return 1;
  return 0;
}
