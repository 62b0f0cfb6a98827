/*
 * Links a supplier order row to the customer order row it supplies by storing one new serial on
 * both, and undoes or looks up such links. The controller reads the order header when built,
 * CaricaCandidati then loads a supplier row with the open customer rows of its article, and
 * Correla works on the row loaded last and one of those candidates. When the two quantities
 * differ, the larger row is split so that the linked rows hold the same number. Writes to SERIALI,
 * RIGHEORDC and MOVORD go through the controller's own transaction, those to RIGHEORDF through the
 * caller's when one was given, and inCoppia ends the two together. The loader at the end only
 * reads: it turns serials into the text of the linked customer order.
 */
#include "documents/core/correlazioni/CorrelazOrdF.h"

#include <QComboBox>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A link's own failure, with the text the editor shows.
struct Fallimento : std::runtime_error {
    // The base class gets the text as UTF-8 for what(); the QString is kept beside it so that
    // testoDi can return it unconverted.
    explicit Fallimento(const QString& t) : std::runtime_error(t.toStdString()), testo(t) {}
    QString testo;
};

// The specific types are tried first because their texts are already QStrings; whatever else
// arrives here is read as UTF-8 from what().
QString testoDi(const std::exception& e)
{
    if (auto* f = dynamic_cast<const Fallimento*>(&e)) return f->testo;
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Blank text becomes a null parameter, so the columns hold NULL rather than blanks. Text that is
// not blank is passed as it is, untrimmed.
QVariant testoONull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

// Quantities are compared as the archive holds them (four decimals).
qint64 inDecimillesimi(double q) { return std::llround(q * 10000.0); }

// Quoted names reach the engine exactly as the catalogue spells them, reserved words included.
QString virgolette(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

// The amount of `quantita` pieces of the row at its own unit amount, to the
// cent; the whole amount for a row without quantity. Both parts of a split
// are priced so, else each would carry the amount of the whole row.
QString quotaImporto(const QString& quantita)
{
    // `quantita` is a parameter marker such as ":Q", not a number. The cast gives the marker a
    // type, which the engine cannot infer inside the expression. A row of 3 pieces at 100.00 split
    // into 1 and 2 yields 33.33 and 66.67. QUANTITAINCIFRE and IMPORTO must still hold the whole
    // row's values when this is evaluated.
    return QStringLiteral("IIF(COALESCE(QUANTITAINCIFRE, 0) = 0, IMPORTO, ROUND(IMPORTO * CAST(") + quantita +
           QStringLiteral(" AS DOUBLE PRECISION) / QUANTITAINCIFRE, 2))");
}

QString rigaFornitoreMancante(int nriga)
{
    return QStringLiteral("Impossibile trovare la riga ") + QString::number(nriga) + QStringLiteral(" dell'ordine fornitore");
}

} // namespace

// The number is padded on the left up to `larghezza`, so the figures line up in a fixed-width
// list: "42" at width 5 gets three blanks before it. A number already that long is left whole.
QString TestoCandidatoCorrelazione(const TCorrelazOrdF& c, int larghezza)
{
    QString numero = c.NumDoc;
    if (numero.size() < larghezza) numero = QString(larghezza - numero.size(), QLatin1Char(' ')) + numero;
    return c.DataDoc.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + numero + QStringLiteral(" (") +
           plat::floatToStr(c.QtaDaEvadere) + QStringLiteral(") ") + c.RagSoc;
}

// The order of the columns is a contract with CaricaCandidati, which reads them by position 0 to
// 5. The open quantity is what was ordered less what was fulfilled and cancelled: 10, 3 and 1
// leave 6, and rows with nothing left are dropped. EST is compared with IS NOT DISTINCT FROM
// because an article without extension binds NULL, which "=" would never match. The inner joins
// also drop commitments whose order row or customer is gone.
QString SelezioneCandidatiCorrelazione()
{
    // The customer row's serial is tested off its index: the index of the
    // rows without a serial would be walked once per commitment.
    return QStringLiteral(
        "SELECT M.RIFIDDOC, M.RIFNRIGADOC, M.RIFDATADOC, M.RIFNUMDOC, C.RAGSOC, "
        "CAST(COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAEVASA, 0) - COALESCE(M.QUANTITAANNULLATA, 0) "
        "AS DECIMAL(15,2)) AS QTADAEVADERE "
        "FROM MOVORD M "
        "JOIN RIGHEORDC R ON R.CODICEDOCUMENTO = M.RIFIDDOC AND R.NRIGA = M.RIFNRIGADOC "
        "JOIN CLIENTI C ON C.CODICE = M.CODICECLIENTE "
        "WHERE M.CODICEARTICOLO = :ART AND M.CAUSALE = 'OC' AND M.MAGAZZINO = :MAG "
        "AND M.ESTENSIONECODICEART IS NOT DISTINCT FROM :EST "
        "AND COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAEVASA, 0) - COALESCE(M.QUANTITAANNULLATA, 0) > 0 "
        "AND (R.SERIALE || '') IS NULL "
        "ORDER BY M.RIFDATADOC, M.RIFIDDOC");
}

// ---------------------------------------------------------------- controller

// The statements, each prepared on first use and kept; the column lists of
// the split copies are read from the catalogue once.
struct TCorrelazOrdFController::Istruzioni {
    std::unique_ptr<plat::Statement> ordine, riga, candidati, seriale, serialeCliente, serialeFornitore;
    // One set for each table, since the table's name is part of the text of its statements and of
    // the cached copy statement.
    TSplit cliente, fornitore;
    std::unique_ptr<plat::Statement> movRinumera, movCopia, movQuantita;
    std::unique_ptr<plat::Statement> righeSeriale, togliSerialeCliente, togliSerialeFornitore;
    QString sqlCopiaMovimenti;
};

// Without a module, or with one that has no context, there is no archive and plat::DbError is
// raised. The header is read here too, so a failed read also comes out of the constructor.
TCorrelazOrdFController::TCorrelazOrdFController(qint64 idOrdine, TDataModuleLert* modulo)
    : IdOrdine(idOrdine), modulo_(modulo), ist_(std::make_unique<Istruzioni>())
{
    if (modulo_ && modulo_->Contesto()) db_ = &modulo_->Contesto()->IBDatabase1;
    if (!db_) throw plat::DbError(QStringLiteral("Archivio non impostato"));
    leggiOrdine();
}

// Text that is not a number converts to 0, and the header is then looked up under ID 0.
TCorrelazOrdFController::TCorrelazOrdFController(const QString& idOrdine, TDataModuleLert* modulo)
    : TCorrelazOrdFController(idOrdine.trimmed().toLongLong(), modulo)
{
}

TCorrelazOrdFController::~TCorrelazOrdFController()
{
    // The statements go before the transactions they were run in.
    ist_.reset();
    if (propria_ && propria_->inTransaction()) {
        // An exception leaving a destructor would end the program, so a failed rollback is
        // swallowed.
        try {
            propria_->rollback();
        } catch (const std::exception&) {
        }
    }
}

// The transaction is not owned: the caller keeps it alive for as long as the controller may use
// it. With null, the supplier rows are read and written in the controller's own transaction.
void TCorrelazOrdFController::ImpostaTransazioneRighe(plat::Transaction* transazione) { righe_ = transazione; }

// Created at the first call and started again whenever a commit or rollback has ended it, so
// callers can rely on an active transaction.
plat::Transaction& TCorrelazOrdFController::propria()
{
    if (!propria_) propria_ = AvviaTransazioneNoWait(*db_);
    propria_->startIfNeeded();
    return *propria_;
}

plat::Transaction& TCorrelazOrdFController::righe()
{
    if (!righe_) return propria();
    righe_->startIfNeeded();
    return *righe_;
}

// Hands back a kept statement ready for new parameters: any cursor still open on it is closed and
// the old values are cleared. The transaction is set at each call because the one behind righe()
// can change between calls. A reference obtained earlier for the same slot is reset by this, so
// statements needed at the same time must have slots of their own.
plat::Statement& TCorrelazOrdFController::istruzione(std::unique_ptr<plat::Statement>& s, plat::Transaction& tr,
                                                     const QString& sql)
{
    if (!s) s = std::make_unique<plat::Statement>(db_, &tr);
    s->close();
    s->setTransaction(&tr);
    s->setSql(sql);
    s->clearParams();
    return *s;
}

// The left joins keep the header readable when its supplier or line is missing. The warehouse is
// the one tied to the document's line; when that is null or 0, or the order was not found, the
// current warehouse of the warehouse module is taken instead.
void TCorrelazOrdFController::leggiOrdine()
{
    plat::Statement& st = istruzione(
        ist_->ordine, propria(),
        QStringLiteral("SELECT O.LINEA, O.DATADOCUMENTO, O.NDOCUMENTO, O.CODICECLIENTE, F.RAGSOC, L.MAGAZZINOCOLLEGATO "
                       "FROM ORDF O LEFT JOIN FORNITO F ON F.CODICE = O.CODICECLIENTE "
                       "LEFT JOIN LINEE L ON L.NOME = O.LINEA WHERE O.ID = :ID"));
    st.setParam(QStringLiteral("ID"), IdOrdine);
    st.execQuery();
    int magazzino = 0;
    if (!st.eof()) {
        Linea = st.field(0).asString().trimmed();
        DataDocumento = st.field(1).isNull() ? QDate() : st.field(1).asDate();
        NDocumento = st.field(2).asString().trimmed();
        CodiceFornitore = st.field(3).asString().trimmed();
        RagSocFornitore = st.field(4).asString().trimmed();
        magazzino = st.field(5).isNull() ? 0 : int(st.field(5).asInteger());
    }
    st.close();
    if (magazzino == 0 && modulo_ && modulo_->ModuloMagazzino) magazzino = modulo_->ModuloMagazzino->MagazzinoCorrente.trimmed().toInt();
    Magazzino = magazzino;
}

// Fills the fields that describe the current supplier row, which creaSeriale, the splits and
// Correla then use. They change only when the row exists; otherwise those of the row loaded before
// remain. RimuoviCorrelazione loads through here as well and so changes the current row. A null
// quantity counts as 0.
bool TCorrelazOrdFController::caricaRiga(int nriga)
{
    plat::Statement& st = istruzione(ist_->riga, righe(),
                                     QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE, "
                                                    "SERIALE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"));
    st.setParam(QStringLiteral("D"), IdOrdine);
    st.setParam(QStringLiteral("N"), nriga);
    st.execQuery();
    const bool trovata = !st.eof();
    if (trovata) {
        NRigaOrdF = nriga;
        CodiceArticolo = st.field(0).asString().trimmed();
        Estensione = st.field(1).asString().trimmed();
        Descrizione = st.field(2).asString();
        Quantita = st.field(3).isNull() ? 0 : st.field(3).asFloat();
        SerialeRiga = st.field(4).isNull() ? QString() : st.field(4).asString().trimmed();
    }
    st.close();
    return trovata;
}

// False when the row does not exist, has no article or has no open customer row; the list is then
// empty. Pointers obtained from Candidato end here, as the old candidates are destroyed first.
bool TCorrelazOrdFController::CaricaCandidati(int nriga)
{
    candidati_.clear();
    // Without the caller's transaction the row is read as others left it.
    if (!righe_) propria().restart();
    if (!caricaRiga(nriga)) return false;
    if (CodiceArticolo.isEmpty()) return false;
    // Restarted so that the candidates are read on current data, also when the row came from the
    // caller's transaction. The pointer is already set, since reading the header in the
    // constructor created the transaction.
    propria_->restart();
    plat::Statement& st = istruzione(ist_->candidati, propria(), SelezioneCandidatiCorrelazione());
    st.setParam(QStringLiteral("ART"), CodiceArticolo);
    st.setParam(QStringLiteral("MAG"), Magazzino);
    st.setParam(QStringLiteral("EST"), testoONull(Estensione));
    const qint64 quantita = inDecimillesimi(Quantita);
    for (st.execQuery(); !st.eof(); st.next()) {
        auto c = std::make_unique<TCorrelazOrdF>();
        c->IdDoc = st.field(0).asInt64();
        c->NRiga = int(st.field(1).asInteger());
        c->DataDoc = st.field(2).isNull() ? QDate() : st.field(2).asDate();
        c->NumDoc = st.field(3).asString().trimmed().left(12);
        c->RagSoc = st.field(4).asString().trimmed().left(64);
        c->QtaDaEvadere = st.field(5).asFloat();
        const qint64 aperta = inDecimillesimi(c->QtaDaEvadere);
        // Where the open quantity stands against the supplier row's: -1 for 4 open against 10
        // ordered (Correla splits the supplier row), 1 for 10 against 4 (it splits the customer
        // row), 0 for equal, with no split. Comparing whole ten-thousandths keeps floating-point
        // noise from causing a split: 0.1 + 0.2 and 0.3 both become 3000.
        c->Confronto = aperta < quantita ? -1 : aperta > quantita ? 1 : 0;
        candidati_.push_back(std::move(c));
    }
    st.close();
    return !candidati_.empty();
}

// Two passes: the longest number sets the width for all entries. Each item carries its index as
// data, which is the one Candidato expects.
void TCorrelazOrdFController::RiempiCombo(QComboBox& combo) const
{
    int larghezza = 0;
    for (const auto& c : candidati_) larghezza = std::max(larghezza, int(c->NumDoc.size()));
    combo.clear();
    for (int i = 0; i < int(candidati_.size()); ++i) combo.addItem(TestoCandidatoCorrelazione(*candidati_[size_t(i)], larghezza), i);
}

// The comparison is exact and the candidates' names are stored trimmed and cut to 64 characters,
// so a longer name finds nothing. With several orders of one customer, the first in the query's
// date order is returned; -1 is accepted by Candidato, which answers with null.
int TCorrelazOrdFController::IndiceDiRagSoc(const QString& ragSoc) const
{
    for (int i = 0; i < int(candidati_.size()); ++i)
        if (candidati_[size_t(i)]->RagSoc == ragSoc) return i;
    return -1;
}

// The candidate stays owned by the controller. An index out of range, such as the -1 of an empty
// combo, gives null, which Correla refuses with a message.
TCorrelazOrdF* TCorrelazOrdFController::Candidato(int indice) const
{
    return indice >= 0 && indice < int(candidati_.size()) ? candidati_[size_t(indice)].get() : nullptr;
}

// ---------------------------------------------------------------- link

void TCorrelazOrdFController::creaSeriale(TCorrelazOrdF& c, double quantita)
{
    // The serial is put on the candidate before the row is inserted, because both order rows take
    // it from there later in the same step. On a failure Correla clears it again. The insert runs
    // in the controller's transaction and goes back with it, but the generator does not: a failed
    // link leaves a gap in the IDs.
    QString seriale;
    modulo_->GeneraSeriale(QString(), seriale);
    if (seriale.trimmed().isEmpty()) throw Fallimento(QStringLiteral("Impossibile generare un nuovo seriale"));
    c.Seriale = seriale;
    plat::Statement& st = istruzione(
        ist_->seriale, propria(),
        QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, DATACREAZIONE, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, "
                       "CODICEARTICOLO, ESTENSIONE, DATADOC, NUMERODOC, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, QUANTITA) "
                       "VALUES (GEN_ID(IDSERIALICOUNTER, 1), :S, :DC, :L, :ID, :NR, :ART, :EST, :DD, :ND, :CF, :RS, :DA, :Q)"));
    st.setParam(QStringLiteral("S"), seriale);
    st.setParam(QStringLiteral("DC"), QDate::currentDate());
    st.setParam(QStringLiteral("L"), testoONull(Linea));
    st.setParam(QStringLiteral("ID"), IdOrdine);
    st.setParam(QStringLiteral("NR"), NRigaOrdF);
    st.setParam(QStringLiteral("ART"), CodiceArticolo);
    st.setParam(QStringLiteral("EST"), testoONull(Estensione));
    st.setParam(QStringLiteral("DD"), DataDocumento.isValid() ? QVariant(DataDocumento) : QVariant());
    st.setParam(QStringLiteral("ND"), testoONull(NDocumento));
    st.setParam(QStringLiteral("CF"), testoONull(CodiceFornitore));
    st.setParam(QStringLiteral("RS"), testoONull(RagSocFornitore));
    st.setParam(QStringLiteral("DA"), testoONull(SostituisciApici(Descrizione, QStringLiteral("´"))));
    st.setParam(QStringLiteral("Q"), quantita);
    st.execute();
}

void TCorrelazOrdFController::serialeSuRigaCliente(const TCorrelazOrdF& c)
{
    // Only a row still without a serial: another user may have linked it
    // since the candidates were read.
    plat::Statement& st = istruzione(ist_->serialeCliente, propria(),
                                     QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :S WHERE CODICEDOCUMENTO = :D AND "
                                                    "NRIGA = :N AND SERIALE IS NULL"));
    st.setParam(QStringLiteral("S"), c.Seriale);
    st.setParam(QStringLiteral("D"), c.IdDoc);
    st.setParam(QStringLiteral("N"), c.NRiga);
    st.execute();
    // No row is touched either when a serial has arrived meanwhile or when the row has been
    // deleted or renumbered. In each case the exception makes inCoppia undo the whole link, the
    // splits included.
    if (st.rowsAffected() != 1)
        throw Fallimento(QStringLiteral("La riga dell'ordine cliente risulta già correlata a un altro seriale"));
}

void TCorrelazOrdFController::serialeSuRigaFornitore(const QString& seriale)
{
    // Runs in the rows' transaction, so a caller with pending edits of the order has the serial
    // written among them.
    plat::Statement& st = istruzione(
        ist_->serialeFornitore, righe(),
        QStringLiteral("UPDATE RIGHEORDF SET SERIALE = :S WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"));
    st.setParam(QStringLiteral("S"), seriale);
    st.setParam(QStringLiteral("D"), IdOrdine);
    st.setParam(QStringLiteral("N"), NRigaOrdF);
    st.execute();
    if (st.rowsAffected() != 1) throw Fallimento(rigaFornitoreMancante(NRigaOrdF));
}

// Builds an INSERT ... SELECT that duplicates a row with all the columns listed in the catalogue,
// so a column added to the table is copied without a change here. Columns in `sostituite` take the
// SQL expression given there, whose markers the caller binds. Its keys must match the catalogue's
// names exactly: one that matches no column is ignored without an error, and the column keeps the
// copied value.
QString TCorrelazOrdFController::copiaRiga(const QString& tabella, const QHash<QString, QString>& sostituite,
                                          const QString& dove)
{
    TCampoSQLList campi;
    if (!CaricaCampiTabella(tabella, *db_, campi))
        throw Fallimento(QStringLiteral("Impossibile leggere le colonne della tabella ") + tabella);
    QStringList colonne, valori;
    for (int i = 0; i < campi.Count(); ++i) {
        const QString nome = campi.Campo(i).Nome.trimmed();
        colonne << virgolette(nome);
        const auto s = sostituite.constFind(nome);
        valori << (s != sostituite.constEnd() ? *s : virgolette(nome));
    }
    return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT ") + valori.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella +
           QStringLiteral(" WHERE ") + dove;
}

// Leaves `tenuta` on row `nriga` and puts `resto` on a new row right after it. Splitting row 2 of
// three moves row 3 to 4, copies row 2 to 3 and then reduces row 2. The order matters: the number
// must be free before the copy, and the copy must read the original quantity and amount, which the
// last step overwrites.
void TCorrelazOrdFController::splitRighe(TSplit& split, const QString& tabella, plat::Transaction& tr, qint64 documento,
                                         int nriga, double tenuta, double resto)
{
    auto parametri = [&](plat::Statement& st) {
        st.setParam(QStringLiteral("D"), documento);
        st.setParam(QStringLiteral("R"), nriga);
    };
    {
        // From the highest number down, so that no two rows share a number.
        plat::Statement& st = istruzione(split.rinumera, tr,
                                         QStringLiteral("UPDATE ") + tabella +
                                             QStringLiteral(" SET NRIGA = NRIGA + 1 WHERE CODICEDOCUMENTO = :D AND NRIGA > :R "
                                                            "ORDER BY NRIGA DESC"));
        parametri(st);
        st.execute();
    }
    {
        // Built once for each table and kept, as it needs the catalogue. The new row starts
        // without a serial, so it stays available for another link. The casts give a type to
        // markers that stand alone in the select list.
        if (split.sqlCopia.isEmpty())
            split.sqlCopia = copiaRiga(tabella,
                                       {{QStringLiteral("NRIGA"), QStringLiteral("CAST(:R1 AS INTEGER)")},
                                        {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("CAST(:Q AS DOUBLE PRECISION)")},
                                        {QStringLiteral("IMPORTO"), quotaImporto(QStringLiteral(":Q"))},
                                        {QStringLiteral("SERIALE"), QStringLiteral("NULL")}},
                                       QStringLiteral("CODICEDOCUMENTO = :D AND NRIGA = :R"));
        plat::Statement& st = istruzione(split.copia, tr, split.sqlCopia);
        parametri(st);
        st.setParam(QStringLiteral("R1"), nriga + 1);
        st.setParam(QStringLiteral("Q"), resto);
        st.execute();
        // The copy selects the row by its number, so no inserted row means that the row to split
        // does not exist. This is the only step of the split that checks it.
        if (st.rowsAffected() != 1)
            throw Fallimento(tabella == QLatin1String("RIGHEORDF")
                                 ? rigaFornitoreMancante(nriga)
                                 : QStringLiteral("Impossibile trovare la riga ") + QString::number(nriga) +
                                       QStringLiteral(" dell'ordine cliente"));
    }
    {
        plat::Statement& st = istruzione(split.quantita, tr,
                                         QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET IMPORTO = ") +
                                             quotaImporto(QStringLiteral(":T")) +
                                             QStringLiteral(", QUANTITAINCIFRE = :Q WHERE CODICEDOCUMENTO = :D AND "
                                                            "NRIGA = :R"));
        parametri(st);
        st.setParam(QStringLiteral("Q"), tenuta);
        st.setParam(QStringLiteral("T"), tenuta);
        st.execute();
    }
}

// For a customer row with more open than the supplier row orders: with 10 open and 4 ordered, the
// linked row keeps 4 and a new row gets 6. MOVORD is changed in the same transaction because its
// commitments refer to the rows by number, and the renumbering of the rows would leave them
// pointing at the wrong ones.
void TCorrelazOrdFController::splitRigaCliente(const TCorrelazOrdF& c)
{
    plat::Transaction& tr = propria();
    const double q = Quantita;
    const double resto = c.QtaDaEvadere - Quantita;
    splitRighe(ist_->cliente, QStringLiteral("RIGHEORDC"), tr, c.IdDoc, c.NRiga, q, resto);
    // The row's commitments follow it: those of the later rows move one
    // number up, the rest gets a commitment of its own.
    auto parametri = [&](plat::Statement& st) {
        st.setParam(QStringLiteral("D"), c.IdDoc);
        st.setParam(QStringLiteral("R"), c.NRiga);
    };
    {
        plat::Statement& st = istruzione(ist_->movRinumera, tr,
                                         QStringLiteral("UPDATE MOVORD SET RIFNRIGADOC = RIFNRIGADOC + 1 WHERE CAUSALE = 'OC' "
                                                        "AND RIFIDDOC = :D AND RIFNRIGADOC > :R"));
        parametri(st);
        st.execute();
    }
    {
        // The commitment of the rest has its own ID and nothing fulfilled or cancelled, so its
        // open quantity is the whole rest. What was already fulfilled or cancelled stays with the
        // original commitment.
        if (ist_->sqlCopiaMovimenti.isEmpty())
            ist_->sqlCopiaMovimenti =
                copiaRiga(QStringLiteral("MOVORD"),
                          {{QStringLiteral("ID"), QStringLiteral("GEN_ID(IDMOVORDCOUNTER, 1)")},
                           {QStringLiteral("RIFNRIGADOC"), QStringLiteral("CAST(:R1 AS INTEGER)")},
                           {QStringLiteral("QUANTITAORDINATA"), QStringLiteral("CAST(:Q AS DOUBLE PRECISION)")},
                           {QStringLiteral("QUANTITAEVASA"), QStringLiteral("0")},
                           {QStringLiteral("QUANTITAANNULLATA"), QStringLiteral("0")}},
                          QStringLiteral("CAUSALE = 'OC' AND RIFIDDOC = :D AND RIFNRIGADOC = :R"));
        plat::Statement& st = istruzione(ist_->movCopia, tr, ist_->sqlCopiaMovimenti);
        parametri(st);
        st.setParam(QStringLiteral("R1"), c.NRiga + 1);
        st.setParam(QStringLiteral("Q"), resto);
        st.execute();
    }
    {
        // Since the open quantity is computed by subtraction, the fulfilled and cancelled parts
        // are added back: keeping 4 with 2 already fulfilled stores 6, which leaves 4 open.
        plat::Statement& st = istruzione(
            ist_->movQuantita, tr,
            QStringLiteral("UPDATE MOVORD SET QUANTITAORDINATA = :Q + COALESCE(QUANTITAEVASA, 0) + "
                           "COALESCE(QUANTITAANNULLATA, 0) WHERE CAUSALE = 'OC' AND RIFIDDOC = :D AND RIFNRIGADOC = :R"));
        parametri(st);
        st.setParam(QStringLiteral("Q"), q);
        st.execute();
    }
}

// For a supplier row that orders more than the customer row has open: with 10 ordered and 4 open,
// the linked row keeps 4 and the new one gets 6. No commitments are adjusted on this side.
void TCorrelazOrdFController::splitRigaFornitore(const TCorrelazOrdF& c)
{
    splitRighe(ist_->fornitore, QStringLiteral("RIGHEORDF"), righe(), IdOrdine, NRigaOrdF, c.QtaDaEvadere,
               Quantita - c.QtaDaEvadere);
}

// Runs `passi` and commits both transactions, or undoes the step and returns false with the text
// in `errore`. Steps report failure by throwing, never by a return value. Without a caller's
// transaction righe() is the controller's own, whose rollback covers everything, so no savepoint
// is needed.
bool TCorrelazOrdFController::inCoppia(const QString& punto, const std::function<void()>& passi, QString& errore)
{
    errore.clear();
    plat::Transaction* chiamante = righe_;
    bool rigaSalvata = false;
    try {
        // Begins from a fresh transaction, so the steps see what others have committed since the
        // last read.
        propria().restart();
        // The row transaction may hold other work of the caller: only this
        // step's own writes are undone on a failure.
        std::optional<plat::Savepoint> sp;
        if (chiamante) sp.emplace(righe(), punto);
        passi();
        if (sp) sp->release();
        // Marks that the savepoint is gone, not that anything is committed. From here on only a
        // rollback of the caller's whole transaction can undo the step.
        rigaSalvata = true;
        propria_->commit();
        // Retaining keeps the caller's transaction open for its further work, but it commits
        // everything pending there, not just this step.
        if (chiamante) chiamante->commitRetaining();
        return true;
    } catch (const std::exception& e) {
        errore = testoDi(e);
        try {
            if (propria_ && propria_->inTransaction()) propria_->rollback();
        } catch (const std::exception&) {
        }
        // A failure after the savepoint was released (the commits): the
        // caller's work of the step goes back too.
        if (chiamante && rigaSalvata) {
            try {
                chiamante->rollbackRetaining();
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

// Needs a row loaded by CaricaCandidati and one of its candidates. After a successful link the
// controller's fields and candidates still hold the earlier quantities and row numbers, so they
// must be loaded again before another link.
bool TCorrelazOrdFController::Correla(TCorrelazOrdF* c, QString& errore)
{
    errore.clear();
    if (!c || !modulo_) {
        errore = QStringLiteral("Nessuna riga dell'ordine cliente scelta");
        return false;
    }
    if (NRigaOrdF <= 0) {
        errore = rigaFornitoreMancante(NRigaOrdF);
        return false;
    }
    // The serial comes first because both rows take it from the candidate. The splits come before
    // the serials are written, and they leave the row to be linked at its old number, so NRiga and
    // NRigaOrdF remain valid for the last two updates.
    const bool fatto = inCoppia(QStringLiteral("CORRELAZIONE_ORDF"), [&] {
        // The serial carries the quantity the two rows hold once linked.
        creaSeriale(*c, c->Confronto == -1 ? c->QtaDaEvadere : Quantita);
        if (c->Confronto == 1) splitRigaCliente(*c);
        if (c->Confronto == -1) splitRigaFornitore(*c);
        serialeSuRigaCliente(*c);
        serialeSuRigaFornitore(c->Seriale);
    }, errore);
    // The serial's row was rolled back, so the candidate must not go on showing it.
    if (!fatto) c->Seriale.clear();
    return fatto;
}

// Clears the serial on the supplier row and on the one customer row that carries it. The row in
// SERIALI stays, and rows split by the link are not joined again. A supplier row without a serial,
// or whose serial is on no customer row, is simply cleared.
bool TCorrelazOrdFController::RimuoviCorrelazione(int nriga, QString& errore)
{
    return inCoppia(QStringLiteral("RIMOZIONE_CORRELAZIONE_ORDF"), [&] {
        if (!caricaRiga(nriga)) throw Fallimento(rigaFornitoreMancante(nriga));
        const QString seriale = SerialeRiga;
        if (!seriale.isEmpty()) {
            plat::Statement& st = istruzione(
                ist_->righeSeriale, propria(),
                QStringLiteral("SELECT CODICEDOCUMENTO, NRIGA FROM RIGHEORDC WHERE SERIALE = :S ORDER BY CODICEDOCUMENTO, NRIGA"));
            st.setParam(QStringLiteral("S"), seriale);
            std::vector<std::pair<qint64, int>> trovate;
            for (st.execQuery(); !st.eof(); st.next()) trovate.emplace_back(st.field(0).asInt64(), int(st.field(1).asInteger()));
            st.close();
            // With several customer rows there is no telling which one belongs to this supplier
            // row, so nothing is changed.
            if (trovate.size() > 1)
                throw Fallimento(QStringLiteral("Il seriale \"") + seriale +
                                 QString::fromUtf8("\" è correlato a più righe ordini clienti"));
            if (trovate.size() == 1) {
                plat::Statement& u = istruzione(
                    ist_->togliSerialeCliente, propria(),
                    QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"));
                u.setParam(QStringLiteral("D"), trovate.front().first);
                u.setParam(QStringLiteral("N"), trovate.front().second);
                u.execute();
            }
        }
        plat::Statement& u = istruzione(
            ist_->togliSerialeFornitore, righe(),
            QStringLiteral("UPDATE RIGHEORDF SET SERIALE = NULL WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"));
        u.setParam(QStringLiteral("D"), IdOrdine);
        u.setParam(QStringLiteral("N"), nriga);
        u.execute();
    }, errore);
}

// ---------------------------------------------------------------- loader

TCorrelazOrdFLoader::TCorrelazOrdFLoader() = default;

TCorrelazOrdFLoader::~TCorrelazOrdFLoader()
{
    if (tr_ && tr_->inTransaction()) {
        try {
            tr_->rollback();
        } catch (const std::exception&) {
        }
    }
}

// Database must be set before the first read, else plat::DbError is raised. The transaction is
// created once and then stays open between reads until the destructor rolls it back.
plat::Transaction& TCorrelazOrdFLoader::transazione()
{
    if (!Database) throw plat::DbError(QStringLiteral("Archivio non impostato"));
    if (!tr_) tr_ = std::make_unique<plat::Transaction>(Database);
    tr_->startIfNeeded();
    return *tr_;
}

// Gives "number-name" on a single line: line breaks in either part become blanks before the spaces
// are compacted.
QString TCorrelazOrdFLoader::TestoRifOrdineCorrelato(const QString& ragSoc, const QString& numero)
{
    return CompattaSpazi(SostituisciACapo(numero.trimmed() + QLatin1Char('-') + ragSoc, QStringLiteral(" "), true));
}

// Empty for a blank serial, and also when no customer row carries it. If several do, the lowest
// document ID and then the lowest row number decide.
QString TCorrelazOrdFLoader::CaricaRifOrdineCorrelato(const QString& seriale)
{
    if (seriale.trimmed().isEmpty()) return {};
    plat::Statement st(Database, &transazione());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT FIRST 1 O.NDOCUMENTO, C.RAGSOC FROM RIGHEORDC R "
                                     "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
                                     "WHERE R.SERIALE = :S ORDER BY R.CODICEDOCUMENTO, R.NRIGA"),
                      {{QStringLiteral("S"), seriale}});
    st.execQuery();
    QString r;
    if (!st.eof()) r = TestoRifOrdineCorrelato(st.field(1).asString(), st.field(0).asString());
    st.close();
    return r;
}

// Does the work of CaricaRifOrdineCorrelato for all serials of a supplier order in one query. The
// keys are trimmed, so look them up with a trimmed serial; a serial that no customer row carries
// has no entry.
QHash<QString, QString> TCorrelazOrdFLoader::CaricaRifOrdiniCorrelati(qint64 idOrdineFornitore)
{
    QHash<QString, QString> r;
    plat::Statement st(Database, &transazione());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.SERIALE, O.NDOCUMENTO, C.RAGSOC FROM RIGHEORDC R "
                                     "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
                                     "WHERE R.SERIALE IN (SELECT F.SERIALE FROM RIGHEORDF F WHERE F.CODICEDOCUMENTO = :ID "
                                     "AND F.SERIALE IS NOT NULL) ORDER BY R.CODICEDOCUMENTO, R.NRIGA"),
                      {{QStringLiteral("ID"), idOrdineFornitore}});
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString s = st.field(0).asString().trimmed();
        // The rows arrive in the same order as in the single lookup, so keeping the first one for
        // each serial gives the same answer.
        if (!r.contains(s)) r.insert(s, TestoRifOrdineCorrelato(st.field(2).asString(), st.field(1).asString()));
    }
    st.close();
    return r;
}

} // namespace warf
