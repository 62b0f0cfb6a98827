#pragma once
// The demo's material for the web exports and the customer's order file:
// articles on sale with a ";" in a description and second codes "BG9..."
// and "BG...", their stock and a price band for the web shop, a brand with
// serial-numbered articles and their second register rows for the
// partner's feed, the web settings pointing at this machine (FTP on port
// 2121, the processing page on port 8080), and a customer's order file of
// the QUDO layout beside a bill that holds one of its lines.
namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); the files in the folder "web" beside the company
// archive. An archive that already holds the articles is left as it is.
void CaricaExportWebDemo(plat::Database& ditta);

} // namespace warfdemo
