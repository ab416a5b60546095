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
  // "https://example.org:443" for any URL of that server (the default port written out); ""
  // for a path. Throws SyncError when it is no URL.
  static std::string origin(const std::string& urlOrPath);
  // Whether the canonical path names a resource directly inside the collection at
  // collectionPath: one more segment, which is neither "." nor ".." and holds no "/" even when
  // decoded.
  static bool isMember(std::string_view collectionPath, std::string_view path);
  // Throws SyncError, naming the setting, unless url is an http:// or https:// address of a
  // server.
  static void checkWebAddress(const std::string& url, const std::string& setting);
};

}  // namespace tw
