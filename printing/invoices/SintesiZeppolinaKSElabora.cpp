/*
 * Rebuilds one user's rows of the print work table from a single invoice. Prepara goes first and
 * creates the table or clears the user's rows; Elabora then reads the invoice as an ordered list
 * of groups, builds each group in memory and inserts it before turning to the next. The lambdas of
 * Elabora share one transaction, one running row number and one list of pending rows, so the order
 * of their calls is the order of the printed rows. A single commit at the end makes the insertions
 * permanent together.
 */
#include "printing/invoices/SintesiZeppolinaKS.h"

#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/ValoriStampa.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace warf {

// The list owns the row and the pointer is only lent. It survives further additions, since the
// vector moves the unique_ptrs and not the rows, but dies with Elimina or Clear.
TRiga* TRigaList::NuovaRiga(qint32 nriga)
{
    auto r = std::make_unique<TRiga>();
    r->NRiga = nriga;
    righe_.push_back(std::move(r));
    return righe_.back().get();
}

TInfoOrd* TInfoOrdList::NuovoInfoOrd()
{
    info_.push_back(std::make_unique<TInfoOrd>());
    return info_.back().get();
}

TSintesiZeppolinaKS::TSintesiZeppolinaKS(TDataModuleLert* modulo, const QString& idFattura)
    : ModuloDocumenti(modulo), IDFattura(idFattura)
{
}

namespace {

// The failure's own text, a line break and the engine's.
[[noreturn]] void rilancia(const char* testo)
{
    // Call it only from inside a catch block: the engine's text is taken from the exception being
    // handled at that moment.
    throw std::runtime_error((QString::fromUtf8(testo) + QLatin1Char('\n') + plat::exceptionText(std::current_exception()))
                                 .toStdString());
}

// Leads from an invoice row, through its delivery note row and movement, to the order. The inner
// joins keep only rows that reach an order. The WHERE is left open with a trailing space, so each
// query can append its own AND.
const QString kOrdini = QStringLiteral(
    "FROM RIGHE R JOIN RIGHEDDT D ON D.CODICEDOCUMENTO = R.RIFDDT AND D.RIFMOVMAG = R.RIFMOVMAG "
    "JOIN MOVORD M ON M.ID = D.RIFMOVORD JOIN ORDC O ON O.ID = M.RIFIDDOC "
    "WHERE R.CODICEFATTURA = :ID AND R.RIFDDT = :N AND R.RIFMOVMAG IS NOT NULL ");

} // namespace

void TSintesiZeppolinaKS::Prepara()
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    const TableDecl& t = TabellaStFTRigheZeppolinaKS();
    if (EsisteTabellaStampa(ctx, t.name)) {
        try {
            if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("DELETE FROM ST_FT_R_ZEPPOLINAKS WHERE UTENTE = :U"));
            st.setParam(QStringLiteral("U"), ctx->GetNumUser());
            st.execute();
            // The delete is committed by itself, before Elabora inserts anything; a failure there
            // does not bring the old rows back.
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            rilancia("Fallito reset tabella di appoggio per la sintesi fatture");
        }
        // An existing table needs no creation, and a table just created below has no rows to
        // delete.
        return;
    }
    try {
        Schema s;
        s.table(t.name) = t;
        applySchema(ctx->IBDatabase1, s);
    } catch (const std::exception&) {
        rilancia("Fallita creazione tabella di appoggio per la sintesi fatture");
    }
}

void TSintesiZeppolinaKS::Elabora()
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    auto nuova = [&](const QString& sql) {
        auto st = std::make_unique<plat::Statement>(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st->setSql(sql);
        return st;
    };
    // Qt turns text that is not a whole number into 0 without raising.
    const qint64 id = IDFattura.toLongLong();
    // 1. The groups: rows without a note as they are, one per note.
    auto gruppi = nuova(QStringLiteral(
        "SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, QUANTITA, PREZZOUNITARIO, SCONTO, SCONTO2, "
        "SCONTO3, IMPORTO, CODIVA, RIFDDT FROM RIGHE WHERE CODICEFATTURA = :ID AND RIFDDT IS NULL "
        "UNION ALL SELECT MIN(NRIGA), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, RIFDDT "
        "FROM RIGHE WHERE CODICEFATTURA = :ID AND RIFDDT IS NOT NULL GROUP BY RIFDDT ORDER BY 1"));
    // This query and the next exclude each other through the customer's two fields. Both name
    // their columns D and N, so that ordini can read either one.
    auto nostri = nuova(QStringLiteral("SELECT DISTINCT M.RIFDATADOC AS D, M.RIFNUMDOC AS N ") + kOrdini +
                        QStringLiteral("AND O.DATAORDINECLI IS NULL AND O.NUMEROORDINECLI IS NULL"));
    auto loro = nuova(QStringLiteral("SELECT DISTINCT O.DATAORDINECLI AS D, O.NUMEROORDINECLI AS N ") + kOrdini +
                      QStringLiteral("AND O.DATAORDINECLI IS NOT NULL AND O.NUMEROORDINECLI IS NOT NULL"));
    // Rows merge only when article, unit, price, discounts and VAT code all agree: 10 and 15
    // pieces at 2.00 become one line of 25 for 50.00, while the same article at 3.00 stays apart.
    // Column 10 is PRIMA, so lines follow their first invoice row. The order number is bound as
    // NUM because N is already the note in kOrdini.
    const QString raggruppa = QStringLiteral(
        "SELECT R.CODICEARTICOLO, R.UDM, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.CODIVA, SUM(R.QUANTITA) AS Q, "
        "SUM(R.IMPORTO) AS I, MIN(R.NRIGA) AS PRIMA ") + kOrdini + QStringLiteral("AND %1 = :D AND %2 = :NUM "
        "GROUP BY R.CODICEARTICOLO, R.UDM, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.CODIVA ORDER BY 10");
    auto righeNostre = nuova(raggruppa.arg(QStringLiteral("M.RIFDATADOC"), QStringLiteral("M.RIFNUMDOC")));
    auto righeLoro = nuova(raggruppa.arg(QStringLiteral("O.DATAORDINECLI"), QStringLiteral("O.NUMEROORDINECLI")));
    auto ins = nuova(QStringLiteral(
        "INSERT INTO ST_FT_R_ZEPPOLINAKS (UTENTE, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, QUANTITA, "
        "PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA) VALUES (:U, :NRIGA, :C, :E, :DESCR, :UDM, :Q, :P, "
        ":S1, :S2, :S3, :I, :IVA)"));

    // Rows are renumbered from 1 across the whole invoice; the invoice's own NRIGA serves only to
    // sort the groups.
    qint32 numero = 0;
    TRigaList gruppo;
    auto testo = [](const plat::Statement& st, const char* n, int max) {
        return st.fieldByName(QString::fromLatin1(n)).asString().left(max);
    };
    auto num = [](const plat::Statement& st, const char* n) { return NumeroStampa(st.fieldByName(QString::fromLatin1(n)).v); };
    auto scrivi = [&]() {
        auto t = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // Zero is stored as NULL, which leaves the figures of headings and empty records blank; a
        // real zero quantity or discount is stored the same way.
        auto n = [](double d) { return std::fabs(d) < 1e-12 ? QVariant() : QVariant(d); };
        try {
            for (int k = 0; k < gruppo.Count(); ++k) {
                const TRiga* r = gruppo.Get(k);
                // One statement serves all the rows, so every parameter is set again each time,
                // nulls included, lest a value remain from the row before.
                ins->setParam(QStringLiteral("U"), ctx->GetNumUser());
                ins->setParam(QStringLiteral("NRIGA"), r->NRiga);
                ins->setParam(QStringLiteral("C"), t(r->CodiceArticolo));
                ins->setParam(QStringLiteral("E"), t(r->EstensioneCodice));
                ins->setParam(QStringLiteral("DESCR"), t(r->Descrizione));
                ins->setParam(QStringLiteral("UDM"), t(r->Udm));
                ins->setParam(QStringLiteral("Q"), n(r->Quantita));
                ins->setParam(QStringLiteral("P"), n(r->PrezzoUnitario));
                ins->setParam(QStringLiteral("S1"), n(r->Sconto));
                ins->setParam(QStringLiteral("S2"), n(r->Sconto2));
                ins->setParam(QStringLiteral("S3"), n(r->Sconto3));
                ins->setParam(QStringLiteral("I"), n(r->Importo));
                ins->setParam(QStringLiteral("IVA"), r->CodIva ? QVariant(r->CodIva) : QVariant());
                ins->execute();
            }
        } catch (const std::exception&) {
            rilancia("Fallito popolamento tabella di appoggio per la sintesi fatture");
        }
        // Without this the next call would insert the same rows again. Pointers obtained from
        // nuovaRiga end here.
        gruppo.Clear();
    };
    auto nuovaRiga = [&]() { return gruppo.NuovaRiga(++numero); };
    // One heading per order, its rows grouped by article, then an empty record.
    auto ordini = [&](plat::Statement& coppie, plat::Statement& righe, qint64 nota) {
        // The order references are read in full and their cursor closed before the rows of any
        // order are queried.
        TInfoOrdList lista;
        coppie.setParam(QStringLiteral("ID"), id);
        coppie.setParam(QStringLiteral("N"), nota);
        coppie.execQuery();
        while (!coppie.eof()) {
            TInfoOrd* o = lista.NuovoInfoOrd();
            o->DataOrdine = QDateTime(coppie.fieldByName(QStringLiteral("D")).v.toDate(), QTime());
            o->NumeroLetto = coppie.fieldByName(QStringLiteral("N")).asString();
            o->NumeroOrdine = o->NumeroLetto.left(20);
            coppie.next();
        }
        coppie.close();
        for (int k = 0; k < lista.Count(); ++k) {
            const TInfoOrd* o = lista.Get(k);
            // The fixed words take 28 characters and the date 10, so a number of up to 12 fits
            // whole in the 50; a longer one pushes the end of the date out.
            nuovaRiga()->Descrizione = QStringLiteral("Rif.to a Ordine Numero %1 del %2")
                                           .arg(o->NumeroOrdine, o->DataOrdine.date().toString(QStringLiteral("dd/MM/yyyy")))
                                           .left(50);
            righe.setParam(QStringLiteral("ID"), id);
            righe.setParam(QStringLiteral("N"), nota);
            righe.setParam(QStringLiteral("D"), o->DataOrdine.date());
            righe.setParam(QStringLiteral("NUM"), o->NumeroLetto);
            righe.execQuery();
            while (!righe.eof()) {
                TRiga* r = nuovaRiga();
                // The article code goes into the description, where 34 characters of fixed text
                // leave it 16; CodiceArticolo stays empty and is written as NULL.
                r->Descrizione = (QStringLiteral("Tomaie in pelle tagliate articolo ") + righe.fieldByName(QStringLiteral("CODICEARTICOLO")).asString()).left(50);
                r->Udm = testo(righe, "UDM", 4);
                r->Quantita = num(righe, "Q");
                r->PrezzoUnitario = num(righe, "PREZZOUNITARIO");
                r->Sconto = num(righe, "SCONTO");
                r->Sconto2 = num(righe, "SCONTO2");
                r->Sconto3 = num(righe, "SCONTO3");
                r->Importo = num(righe, "I");
                r->CodIva = qint16(num(righe, "CODIVA"));
                righe.next();
            }
            righe.close();
            nuovaRiga();
        }
    };
    // A note takes the place of its lowest row. With rows 1 and 3 free and rows 2 and 4 on one
    // note, the groups come out as 1, the note, 3.
    gruppi->setParam(QStringLiteral("ID"), id);
    gruppi->execQuery();
    std::vector<std::pair<qint64, TRiga>> letti;
    while (!gruppi->eof()) {
        const QVariant ddt = gruppi->fieldByName(QStringLiteral("RIFDDT")).v;
        TRiga r;
        if (ddt.isNull()) {
            r.CodiceArticolo = testo(*gruppi, "CODICEARTICOLO", 20);
            r.EstensioneCodice = testo(*gruppi, "ESTENSIONECODICE", 3);
            r.Descrizione = testo(*gruppi, "DESCRIZIONE", 50);
            r.Udm = testo(*gruppi, "UDM", 4);
            r.Quantita = num(*gruppi, "QUANTITA");
            r.PrezzoUnitario = num(*gruppi, "PREZZOUNITARIO");
            r.Sconto = num(*gruppi, "SCONTO");
            r.Sconto2 = num(*gruppi, "SCONTO2");
            r.Sconto3 = num(*gruppi, "SCONTO3");
            r.Importo = num(*gruppi, "IMPORTO");
            r.CodIva = qint16(num(*gruppi, "CODIVA"));
        }
        // Here 0 means "no note", which relies on real notes having another id. For a note the row
        // stays blank, as ordini will build its rows.
        letti.emplace_back(ddt.isNull() ? 0 : ddt.toLongLong(), r);
        gruppi->next();
    }
    gruppi->close();
    for (const auto& [nota, riga] : letti) {
        if (nota == 0) {
            TRiga* r = nuovaRiga();
            // The copy overwrites the whole row, including the number just assigned, so that
            // number is saved and put back.
            const qint32 n = r->NRiga;
            *r = riga;
            r->NRiga = n;
        } else {
            // Both calls append to the same pending list, so the empty record closing our last
            // order also separates it from the customer's first.
            ordini(*nostri, *righeNostre, nota);
            ordini(*loro, *righeLoro, nota);
            // No empty record after the note's last group.
            if (gruppo.Count() > 0) {
                gruppo.Elimina(gruppo.Count() - 1);
                // The number is given back to avoid a gap. Two orders of one line each fill 1 to
                // 6, with 3 and 6 empty; 6 is removed and the next group starts from 6 again.
                --numero;
            }
        }
        scrivi();
    }
    try {
        // The inserts of all groups share this commit, so a failure along the way leaves none of
        // them committed by this method.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        rilancia("Fallito popolamento tabella di appoggio per la sintesi fatture");
    }
}

} // namespace warf
