// GuestbookPage: the page the guestbook example sends, as its tests expect it byte for byte.
//
// The page is the one designed in examples/guestbook/guestbook.wlf; only the entries shown
// and the value of the name field change from request to request.
#pragma once

#include <string>
#include <vector>

namespace wltest {

/// The text the guestbook shows before anything was signed.
inline const std::string GuestbookNoEntry = "No entry yet. Sign below!<br>";

/// The guestbook page with entry (the HTML inside the Entries text's FONT element), the name
/// field's value and the chart's address (none when empty), as the program writes it after
/// its header, line end included.
inline std::string GuestbookPage(const std::string& entry, const std::string& name,
                                 const std::string& chart = "") {
  const std::string row = "<TR VALIGN=\"top\" ALIGN=\"left\">";
  const std::string end = chart.empty()
                              ? row + "<TD HEIGHT=120 ></TD><TD COLSPAN=2></TD></TR>"
                              : row + "<TD HEIGHT=10 ></TD><TD COLSPAN=2></TD></TR>" + row +
                                    "<TD HEIGHT=90 ></TD><TD  HEIGHT=90    ><IMG SRC=\"" + chart +
                                    "\"    BORDER=0 ></TD></TR>" + row +
                                    "<TD HEIGHT=20 ></TD><TD COLSPAN=2></TD></TR>";
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>WebLoom "
         "guestbook</TITLE>"
         "<META NAME=\"Generator\" CONTENT=\"Tarnwick WebLoom (C)\"><script "
         "language=\"JavaScript\">"
         "\r\n</script></HEAD><BODY BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\" VLINK=\"800080\" "
         "TEXT=\"000000\"  >"
         "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500>"
         "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=10 WIDTH=20 ></TD><TD HEIGHT=10 WIDTH=460 >"
         "</TD><TD HEIGHT=10 WIDTH=20 ></TD><TD></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=30 ></TD><TD  HEIGHT=30    ><FONT SIZE=\"4\" FACE=\"ARIAL,SYSTEM\" "
         "COLOR=\"000000\" >"
         "<B>Guestbook<br></B></FONT></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=10 ></TD><TD COLSPAN=2></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=80 ></TD><TD  HEIGHT=80    ><FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" "
         "COLOR=\"000000\" >" +
         entry +
         "</FONT></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=10 ></TD>"
         "<TD COLSPAN=2></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=220 >"
         "</TD><TD  HEIGHT=220    ><TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=460>"
         "<FORM NAME=\"sign\" ACTION=\"guestbook\" METHOD=POST><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=1 WIDTH=1 ></TD><TD HEIGHT=1 WIDTH=90 ></TD><TD HEIGHT=1 WIDTH=9 >"
         "</TD><TD HEIGHT=1 WIDTH=70 ></TD><TD HEIGHT=1 WIDTH=170 ></TD><TD HEIGHT=1 WIDTH=100 >"
         "</TD><TD HEIGHT=1 WIDTH=20 ></TD><TD></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=25 ></TD><TD  HEIGHT=25    ><FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" "
         "COLOR=\"000000\" >"
         "Your name:<br></FONT></TD><TD></TD><TD  HEIGHT=25  COLSPAN=2  ><INPUT TYPE=\"text\" "
         "NAME=\"name\" VALUE=\"" +
         name +
         "\" SIZE=30 MAXLENGTH=60     ></TD><TD COLSPAN=2></TD></TR><TR VALIGN=\"top\" "
         "ALIGN=\"left\">"
         "<TD HEIGHT=9 ></TD><TD COLSPAN=6></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=25 ></TD><TD  HEIGHT=25    ><FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" "
         "COLOR=\"000000\" >"
         "Message:<br></FONT></TD><TD></TD><TD  HEIGHT=25 ROWSPAN=2 COLSPAN=3  ><TEXTAREA "
         "NAME=\"message\" ROWS=6 COLS=40     >"
         "</TEXTAREA></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=105 >"
         "</TD><TD COLSPAN=2></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=15 >"
         "</TD><TD COLSPAN=6></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=25 >"
         "</TD><TD COLSPAN=2></TD><TD  HEIGHT=25    ><INPUT TYPE=SUBMIT VALUE=\"Sign\" BORDER=0   >"
         "</TD><TD COLSPAN=3></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=15 >"
         "</TD><TD COLSPAN=6></TD></TR></FORM></TABLE></TD></TR>" +
         end + "</TABLE></BODY></HTML>\r\n";
}

/// The entries shown after the given entries (each the HTML of one, oldest first) were
/// signed: newest first, an empty line between two; the designed text when there are none.
inline std::string GuestbookEntries(const std::vector<std::string>& signedEntries) {
  if (signedEntries.empty()) return GuestbookNoEntry;
  std::string shown;
  for (auto entry = signedEntries.rbegin(); entry != signedEntries.rend(); ++entry)
    shown += (shown.empty() ? "" : "<br>") + *entry;
  return shown;
}

/// A request to the guestbook and what it stores. Run in order on an empty guestbook:
/// each answer shows the entries stored so far.
struct GuestbookCase {
  std::string Name;
  std::string Method;  // "GET" or "POST" (a url-encoded form body)
  std::string Query;
  std::string Body;
  std::string Entry;      // the HTML of the entry it stores; empty when it stores none
  std::string NameValue;  // the name field's VALUE
};

/// Requests that every way of running the guestbook must answer alike.
inline std::vector<GuestbookCase> GuestbookCases() {
  const std::string e = "\xC3\xA9";              // é in UTF-8
  const std::string zeroWidth = "\xE2\x80\x8B";  // U+200B ZERO WIDTH SPACE in UTF-8
  std::string longName;
  for (int i = 0; i < 70; ++i) longName += "%C3%A9";
  std::string cutName;
  for (int i = 0; i < 60; ++i) cutName += e;
  return {
      {"GET without variables", "GET", "", "", "", ""},
      {"GET never signs", "GET", "name=Ann&message=hello", "", "", ""},
      {"POST with + and percent escapes", "POST", "", "name=Ann+Lee&message=50%25+off%21+%2B+more",
       "<B>Ann Lee</B> wrote:<br>50% off! + more<br>", "Ann Lee"},
      {"POST with line breaks", "POST", "", "name=Ann&message=one%0D%0Atwo%0Athree%0Dfour",
       "<B>Ann</B> wrote:<br>one<br>two<br>three<br>four<br>", "Ann"},
      {"POST with UTF-8", "POST", "", "name=Ren%C3%A9&message=%E2%82%AC+5",
       "<B>Ren" + e + "</B> wrote:<br>\xE2\x82\xAC 5<br>", "Ren" + e},
      {"POST with a Latin-1 byte, taken as that character", "POST", "", "name=Ren%E9",
       "<B>Ren" + e + "</B> wrote:<br>", "Ren" + e},
      {"POST with markup in both values", "POST", "",
       "name=%3Cscript%3Ealert(%27x%27)%3C%2Fscript%3E&message=%22quoted%22+%26+%3Cb%3E",
       "<B>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</B> wrote:<br>&quot;quoted&quot; &amp; "
       "&lt;b&gt;<br>",
       "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"POST with a quote that would end the VALUE attribute", "POST", "",
       "name=x%22+onfocus%3D%22alert(1)", "<B>x&quot; onfocus=&quot;alert(1)</B> wrote:<br>",
       "x&quot; onfocus=&quot;alert(1)"},
      {"POST with raw Latin-1 bytes and no name", "POST", "", "message=Caf\xE9+%E0+la+carte",
       "<B>Anonymous</B> wrote:<br>Caf" + e + " \xC3\xA0 la carte<br>", ""},
      {"POST with control characters: only line ends stay", "POST", "",
       "name=a%00b%09c%7Fd%C2%85e&message=x%00%0Ay", "<B>abcde</B> wrote:<br>x<br>y<br>", "abcde"},
      {"POST with a name that shows nothing: signed as Anonymous", "POST", "",
       "name=%E2%80%8B+%E2%80%AE&message=hi", "<B>Anonymous</B> wrote:<br>hi<br>", ""},
      {"POST with a message that shows nothing: the name alone", "POST", "",
       "name=Bo&message=+%0D%0A%C2%A0%EF%BB%BF", "<B>Bo</B> wrote:<br>", "Bo"},
      {"POST with invisible characters beside text: kept as they are", "POST", "",
       "name=a%E2%80%8Bb&message=+x+", "<B>a" + zeroWidth + "b</B> wrote:<br> x <br>",
       "a" + zeroWidth + "b"},
      {"POST with invalid UTF-8", "POST", "", "name=%C3%28%ED%A0%80%F8",
       "<B>\xC3\x83(\xC3\xAD\xC2\xA0\xC3\xB8</B> wrote:<br>", "\xC3\x83(\xC3\xAD\xC2\xA0\xC3\xB8"},
      {"POST after a query string: the query's name comes first", "POST", "name=Query",
       "name=Body&message=m", "<B>Query</B> wrote:<br>m<br>", "Query"},
      {"values cut to 60 and 2000 characters, never inside one", "POST", "",
       "name=" + longName + "&message=" + std::string(1999, 'm') + "%E2%82%AC%E2%82%AC",
       "<B>" + cutName + "</B> wrote:<br>" + std::string(1999, 'm') + "\xE2\x82\xAC<br>", cutName},
  };
}

}  // namespace wltest
