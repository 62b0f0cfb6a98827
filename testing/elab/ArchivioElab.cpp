/*
 * Fills the document archive with the warehouses, causals, lines, types, agents and article the
 * document-processing tests start from, and writes the orders, rows and order movements they add.
 * SetUp runs after the base archive's own, because it also changes rows made there. The helpers
 * link records by ID and row number: an order's ID goes to its rows and to movimentoOrdine, whose
 * result a note row then carries in RIFMOVORD. The two data modules share one context; they are
 * built at the first call of elab() and released in TearDown.
 */
#include "testing/elab/ArchivioElab.h"

#include <QDir>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

namespace {

// Text as an SQL literal. Only a null QString becomes NULL; an empty one gives '' and stays an
// empty string. Apostrophes are doubled because a single one would end the literal: L'Aquila
// becomes 'L''Aquila'.
QString testoONull(const QString& s)
{
    return s.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

// Constructor and destructor are defined here, where both module types are complete: the header
// only forward-declares them, and the unique_ptr members need the full types to delete their
// objects.
ArchivioElab::ArchivioElab() = default;
ArchivioElab::~ArchivioElab() = default;

void ArchivioElab::SetUp()
{
    ArchivioNote::SetUp();
    QDir().mkpath(cartellaBin());
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), cartellaBin());

    inst.companyStep(QStringLiteral("ArchivioElab"), [&] {
        sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE, SUBMAGTIPO) VALUES (2, 'Deposito', 'DEP')"));
        sql(QStringLiteral("UPDATE MAGAZZINI SET SUBMAGTIPO = 'SED' WHERE CODICE = 1"));
        // The opening with the higher ID is the older one, so a choice by latest date gives 3 and
        // a choice by highest ID gives 5, and a test can tell the two apart.
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 3, '2024-06-01')"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 5, '2023-01-01')"));

        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('VEN', 'Vendita')"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('ACQ', 'Acquisto')"));
        sql(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE) VALUES ('OCL', 'Ordine cliente')"));
        sql(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE) VALUES ('OFO', 'Ordine fornitore')"));
        // DDTV and DDTA must already be in the archive: an UPDATE that matches no row raises no
        // error, so a type missing here would just stay without its causal.
        sql(QStringLiteral("UPDATE TIPIDOC SET CAUMAG = 'VEN' WHERE TIPODOCUMENTO = 'DDTV'"));
        sql(QStringLiteral("UPDATE TIPIDOC SET CAUMAG = 'ACQ' WHERE TIPODOCUMENTO = 'DDTA'"));

        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO, LINEADESTINAZIONE, "
                           "ABILITARIFVSORDINE) VALUES ('OCE', 'ORDC', 'OCE', 4, 2, 'DDT1', '1')"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, LINEADESTINAZIONE) "
                           "VALUES ('OFE', 'ORDF', 'OFE', 4, 'DCAR1')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                           "VALUES ('OCE', 'OCE', 'Ordine cliente', 'C', '1', 'OCL')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                           "VALUES ('OFE', 'OFE', 'Ordine fornitore', 'F', '1', 'OFO')"));

        sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('4', 'Bianchi')"));
        sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('5', 'Verdi')"));
        sql(QStringLiteral("UPDATE CLIENTI SET AGENTE = '4' WHERE CODICE = '1000'"));
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ART2', 'Articolo due', 'PZ', 22)"));
    });
}

void ArchivioElab::TearDown()
{
    // The processing module goes first, since it holds the addresses of `documenti` and of a
    // member of the documents module. Both must be gone before the base archive is taken down.
    elab_.reset();
    documenti_.reset();
    documenti = nullptr;
    ArchivioNote::TearDown();
}

// Later calls return the same module, so what a test sets on it or on `documenti` lasts until
// TearDown. `documenti` is null until the first call.
warf::TDataModuleVelmoElab& ArchivioElab::elab()
{
    if (!elab_) {
        warf::TTabXForm** ctx = contesto(utente);
        documenti_ = std::make_unique<warf::TDataModuleLert>(ctx);
        documenti = documenti_.get();
        documenti->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        elab_ = std::make_unique<warf::TDataModuleVelmoElab>(ctx);
        // The module receives the address of the pointer, not the pointer itself, which is why
        // `documenti` is a field: a local variable would leave the module with a dangling address
        // once this method returned.
        elab_->ModuloDocumenti = &documenti;
        elab_->ModuloMagazzino = &documenti->ModuloMagazzino;
    }
    return *elab_;
}

// Goes through elab(), so calling it first also creates the modules.
void ArchivioElab::nuovaVista()
{
    (*elab().SlotContesto)->IBTransaction1.restart();
}

// The header comes from the base archive's ordine(); the UPDATE then adds the columns that helper
// is not given, finding the row by the returned ID.
qint64 ArchivioElab::ordineCliente(const QString& numero, const QDate& data, const QString& agente,
                                   const QString& note)
{
    const qint64 id = ordine(QStringLiteral("OCE"), numero, data, QStringLiteral("1000"), QStringLiteral("OCE"));
    // All three values go in with one arg() call, which replaces the markers in a single pass:
    // notes that contain "%3" are kept as they are, where chained calls would put the ID in their
    // place.
    sql(QStringLiteral("UPDATE ORDC SET AGENTE = %1, NOTE = %2, RAGSOCDEST = 'Rossi Spa - Magazzino', "
                       "INDIRIZZODEST = 'Via Roma 1', CAPDEST = '20100', CITTADEST = 'Milano', PROVINCIADEST = 'MI', "
                       "NAZIONEDEST = 'IT' WHERE ID = %3")
            .arg(testoONull(agente.isEmpty() ? QString() : agente), testoONull(note.isEmpty() ? QString() : note),
                 QString::number(id)));
    return id;
}

// The ID is drawn from the generator before the INSERT so that it can be returned. Date and number
// are fixed, so two orders made in one test differ only by ID.
qint64 ArchivioElab::ordineFornitore()
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDORDFCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICEFORNITORE, "
                       "SCARICATO) VALUES (%1, 'OFE', '2024-07-01', '1', 'OFE', '2000', 0)")
            .arg(id));
    return id;
}

// The quantity is fixed at 1, the same quantity movimentoOrdine writes as ordered.
void ArchivioElab::rigaOrdineFornitore(qint64 id, int nriga, const QString& codice, const QString& codiceFornitore)
{
    sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, "
                       "CODICEARTICOLOCLIFOR) VALUES (%1, %2, '%3', 1, %4)")
            .arg(QString::number(id), QString::number(nriga), codice, testoONull(codiceFornitore)));
}

// Line, document ID and row number together point back to the order row. The row is not looked up,
// so `nriga` has to be the number given to rigaOrdineFornitore.
qint64 ArchivioElab::movimentoOrdine(qint64 idOrdine, int nriga)
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDMOVORDCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEFORNITORE, QUANTITAORDINATA, "
                       "RIFLINEADOC, RIFIDDOC, RIFNRIGADOC) VALUES (%1, 1, 'OFO', '2024-07-01', '2000', 1, 'OFE', %2, %3)")
            .arg(QString::number(id), QString::number(idOrdine), QString::number(nriga)));
    return id;
}

// The base helper writes the row first, and the UPDATE then finds it by document and row number. A
// movement of 0 is stored as NULL rather than as a reference to ID 0.
void ArchivioElab::rigaNotaCarico(qint64 idNota, int nriga, const QString& codice, qint64 movimento,
                                  const QString& codiceFornitore)
{
    riga(true, idNota, nriga, codice, codice, 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET RIFMOVORD = %1, CODICEARTICOLOCLIFOR = %2 "
                       "WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
            .arg(movimento ? QString::number(movimento) : QStringLiteral("NULL"), testoONull(codiceFornitore),
                 QString::number(idNota), QString::number(nriga)));
}

} // namespace testing_support
