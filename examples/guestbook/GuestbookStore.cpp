// GuestbookStore: where the guestbook keeps its entries, whatever the database.
#include "GuestbookStore.h"

namespace guestbook {

bool IsPostgresLocation(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

}  // namespace guestbook
