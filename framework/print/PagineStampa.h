#pragma once
// The pages of a print session as arithmetic: how many pages a number of
// printed lines takes, where the next line goes, and how many blank lines
// fill the last page. No archive, no widget: the fillers of every document
// kind call these.
#include <utility>

namespace warf {

// Pages for `righe` lines at `perPagina` lines a page: rounded up, at least
// one (a document without lines still prints its page). A rows-per-page
// below 1 counts as 1.
int PagineStampa(int righe, int perPagina);

// How the last page is padded with blank lines.
enum class TRiempimento {
    UnaMenoDelPieno,  // to one line less than a full page; a full last page gets none
    PaginaPiena,      // to a full page
    FinoAPerPagina,   // rows per page minus the line the cursor stands on
};

// The blank lines for `righe` lines printed, the cursor on `rigaCorrente`
// (the line the next write would take); never negative.
int RigheBianche(TRiempimento modo, int righe, int perPagina, int rigaCorrente = 1);

// The line cursor of a run: pages from 1, lines numbered from 1 on every
// page; a line past the rows per page starts the next page.
class TCursoreRighe {
public:
    explicit TCursoreRighe(int perPagina) : perPagina_(perPagina < 1 ? 1 : perPagina) {}
    // Where the next line goes (page, line); the cursor moves past it.
    std::pair<int, int> Prossima();
    int Pagina() const { return pagina_; }
    // The line the next write takes (before a page break).
    int Riga() const { return riga_; }
    int PerPagina() const { return perPagina_; }

private:
    int perPagina_;
    int pagina_ = 1;
    int riga_ = 1;
};

} // namespace warf
