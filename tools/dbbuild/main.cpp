// Builds a SQLite database from SQL text files: skidlot_dbbuild OUTPUT.db FILE.sql...
// The files run in the order given, inside one transaction, into a fresh file that replaces
// OUTPUT only when every statement succeeded.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs all statements in the text and stops at the first that fails; `where` names the step or
// file in the message. SQLite allocates the error text, so sqlite3_free must release it.
bool exec(sqlite3* db, const std::string& sql, const std::string& where) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "skidlot_dbbuild: %s: %s\n", where.c_str(), error ? error : "error");
    sqlite3_free(error);
    return false;
}

bool build(const std::filesystem::path& output, int count, char** files) {
    sqlite3* db = nullptr;
    if (sqlite3_open(output.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "skidlot_dbbuild: cannot create %s\n", output.c_str());
        // A failed open can still leave a handle, which has to be closed as well.
        sqlite3_close(db);
        return false;
    }
    bool ok = exec(db, "BEGIN", "begin");
    for (int i = 0; ok && i < count; ++i) {
        std::ifstream in(files[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "skidlot_dbbuild: cannot read %s\n", files[i]);
            ok = false;
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        // An empty file gives an empty string, which SQLite accepts as nothing to do.
        ok = exec(db, text.str(), files[i]);
    }
    ok = ok && exec(db, "COMMIT", "commit");
    // Closing comes first in the condition so that it also happens after a failure; the open
    // transaction is then rolled back.
    return sqlite3_close(db) == SQLITE_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skidlot_dbbuild OUTPUT.db FILE.sql...\n");
        return 2;
    }
    std::filesystem::path output = argv[1];
    std::filesystem::path partial = output;
    partial += ".part";
    std::error_code ec;
    // A leftover from an interrupted run would otherwise be opened with its old tables.
    std::filesystem::remove(partial, ec);
    if (!build(partial, argc - 2, argv + 2)) {
        std::filesystem::remove(partial, ec);
        return 1;
    }
    // The partial file lies beside the output, so the rename stays within one directory.
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::fprintf(stderr, "skidlot_dbbuild: cannot write %s: %s\n", output.c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
