#pragma once

#include <string>
#include <string_view>

namespace tw {

// Addresses on a WebDAV server, through libcurl's URL parser. A resource is remembered by its
// canonical path: every segment percent-decoded and encoded again the same way, so that the
// spellings of one path that servers and clients use compare equal.
class Href {
 public:
  // The absolute URL of href (a full URL or a path) seen from base. Throws SyncError when
  // either is no URL.
  static std::string resolve(const std::string& base, const std::string& href);
  // The canonical path of a full URL or a path.
  static std::string path(const std::string& urlOrPath);
  // The canonical path of a new resource for uid inside a collection.
  static std::string member(const std::string& collectionUrl, std::string_view uid);
  // The URL without the password it may hold ("https://alice:secret@host/" gives
  // "https://alice@host/"), for messages.
  static std::string withoutPassword(const std::string& url);
  // The URL with a "/" at the end of its path: the form of a collection's address.
  static std::string asCollection(std::string url);
};

}  // namespace tw
