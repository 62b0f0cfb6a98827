/*
 * Works out the date range of one opening from the list of a warehouse's openings. LeggiAperture
 * fills that list and leaves a NULL date as an invalid QDate. PeriodoDellApertura uses no
 * database: it tests those dates for validity to pick each bound.
 */
#include "warehouse/recalc/PeriodoApertura.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

PeriodoApertura PeriodoDellApertura(const std::vector<AperturaMagazzino>& aperture, int idApertura,
                                    const QDate& oggi)
{
    PeriodoApertura p;
    // An id missing from the list leaves inizio null, just as for opening 0.
    if (idApertura != 0)
        for (const AperturaMagazzino& a : aperture)
            if (a.id == idApertura) p.inizio = a.dataApertura;
    const AperturaMagazzino* successiva = nullptr;
    for (const AperturaMagazzino& a : aperture) {
        if (a.id <= idApertura) continue;
        // The first higher id is taken even if undated; on equal dates the one met first stays.
        if (!successiva) {
            successiva = &a;
            continue;
        }
        // An undated opening sorts after every dated one.
        const bool prima = a.dataApertura.isValid() &&
                           (!successiva->dataApertura.isValid() || a.dataApertura < successiva->dataApertura);
        if (prima) successiva = &a;
    }
    // If the next opening is dated 10 March, the period ends on 9 March, but a linked closing of 5
    // March ends it on the 5th. A next opening with neither date falls back to oggi.
    if (!successiva)
        p.fine = oggi;
    else if (successiva->dataChiusuraCollegata.isValid())
        p.fine = successiva->dataChiusuraCollegata;
    else if (successiva->dataApertura.isValid())
        p.fine = successiva->dataApertura.addDays(-1);
    else
        p.fine = oggi;
    return p;
}

std::vector<AperturaMagazzino> LeggiAperture(plat::Database& db, plat::Transaction& tr, int magazzino)
{
    std::vector<AperturaMagazzino> r;
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA FROM APERTUREMAG "
                            "WHERE MAGAZZINO = :MAG ORDER BY IDAPERTURA"));
    s.setParam(QStringLiteral("MAG"), magazzino);
    for (s.execQuery(); !s.eof(); s.next()) {
        AperturaMagazzino a;
        a.id = s.field(0).asInteger();
        if (!s.field(1).isNull()) a.dataApertura = s.field(1).asDate();
        if (!s.field(2).isNull()) a.dataChiusuraCollegata = s.field(2).asDate();
        r.push_back(a);
    }
    s.close();
    return r;
}

} // namespace warf
