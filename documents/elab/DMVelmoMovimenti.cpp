// Stock unloads of documents and their cancellation: the five kinds run one
// rule on the batch frame, reading their differences from the kind's
// descriptor.
#include <QDate>
#include <algorithm>
#include <map>
#include <QVariant>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagNote.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "documents/elab/MovimentiDocumento.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

using Tipo = TDataModuleVelmoElab::TTipoMovimentoDoc;

namespace movimenti {

// The descriptor is filled by position, so the values must keep the order of the fields in the
// type's declaration. It is built at the first call and lives until the program ends, which lets
// callers hold references and pointers to it.
const Tipo& TipoDDT()
{
    static const Tipo t{"DDT", "RIGHEDDT", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "CriteriDataPartenza",
                        "DATAPARTENZAMERCE", "DDT ", "ID DDT ", "CODICEEMITTENTE", &TDataModuleLert::ImportoRigaDDT,
                        false, true, false, true, true, true, true};
    return t;
}

const Tipo& TipoCorrisp()
{
    // The null pointer stands where the other kinds name their subject column: the header query
    // then selects a NULL in its place, and no sub-warehouse type is looked up.
    static const Tipo t{"CORRISP", "RCORRISP", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "CriteriDataPartenza",
                        "DATAPARTENZAMERCE", "CORR. ", "ID Corrisp. ", nullptr, &TDataModuleLert::ImportoRigaCorrisp,
                        false, false, false, false, false, true, false};
    return t;
}

const Tipo& TipoDDTCar()
{
    static const Tipo t{"DDTCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE", "CriteriDataArrivo",
                        "DATAARRIVOMERCE", "DDTCAR. ", "ID DDT Car. ", "CODICEDESTINATARIO",
                        &TDataModuleLert::ImportoRigaDDTCar, true, true, false, false, true, true, true};
    return t;
}

const Tipo& TipoFatture()
{
    static const Tipo t{"FATTURE", "RIGHE", "CODICEFATTURA", "QUANTITA", "CriteriDataPartenza", "DATAPARTENZAMERCE",
                        "FT. ", "ID Ft. ", "CODICESOGGETTOPARTENZAMERCE", &TDataModuleLert::ImportoRigaFatture, false,
                        true, true, true, true, false, true};
    return t;
}

const Tipo& TipoFattureCar()
{
    static const Tipo t{"FATTURECAR", "RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA", "CriteriDataArrivo",
                        "DATAARRIVOMERCE", "FTCAR. ", "ID Ft. Car. ", "CODICESOGGETTOARRIVOMERCE",
                        &TDataModuleLert::ImportoRigaFattureCar, true, true, true, false, true, false, true};
    return t;
}

// Finds the kind by comparing the table name exactly, case included. The pointer leads to one of
// the static descriptors, so it must not be deleted, and a name outside the five gives null, which
// the caller has to check.
const Tipo* TipoDaTabella(const QString& tabella)
{
    for (const Tipo* t : {&TipoDDT(), &TipoDDTCar(), &TipoCorrisp(), &TipoFatture(), &TipoFattureCar()})
        if (tabella == QLatin1String(t->tabella)) return t;
    return nullptr;
}

// Turns the text of an id into a number, with 0 for anything that cannot be a document: " 123 "
// gives 123, while "12a", "-5" and empty text give 0. The unload and the cancellation both report
// 0 as a document that does not exist.
qint64 IdDocumento(const QString& id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Gives the text of a database value for comparisons and messages. NULL becomes an empty string, a
// date takes the ISO form, and only trailing spaces are cut: " AB  " becomes " AB".
QString Testo(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

} // namespace movimenti

namespace {

using movimenti::Testo;

// The test ignores trailing spaces but the value is handed back as it came: "   " becomes NULL,
// while "AB " keeps its space.
QVariant nullSeVuoto(const QVariant& v) { return Testo(v).isEmpty() ? QVariant() : v; }

// Database errors carry their message in text(), so they are told apart first; what() of the
// others is read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

// The header of a document as the movements read it.
struct TestataMov {
    // Stays false when no header has the id; both callers turn that into an exception.
    bool trovata = false;
    // Kept as raw values so that a NULL in the header can reach the movement as NULL instead of as
    // empty text or zero.
    QVariant linea, tipoDocumento, dataDocumento, nDocumento, cliente, fornitore, divisa, cambio, mostraInValuta,
        dataMerce, soggetto, note;
    QString magazzinoLinea, causale, causalePre;
};

// Builds the header query with the same fifteen columns in the same order for each kind, since the
// reader goes by position. A kind without supplier or subject column selects a typed NULL there.
// The outer joins keep a header whose line or document type has no match: its warehouse or causal
// then comes back empty and is dealt with by the caller.
QString selezioneTestata(const Tipo& k)
{
    const QString a = QStringLiteral("A.");
    return QStringLiteral("SELECT A.LINEA, A.TIPODOCUMENTO, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, ") +
           (k.fornitore ? QStringLiteral("A.CODICEFORNITORE") : QStringLiteral("CAST(NULL AS VARCHAR(10))")) +
           QStringLiteral(" AS CODICEFORNITORE, A.DIVISA, A.CAMBIO, A.MOSTRAINVALUTA, A.") +
           QString::fromLatin1(k.colonnaData) + QStringLiteral(" AS DATAMERCE, ") +
           (k.soggetto ? a + QString::fromLatin1(k.soggetto) : QStringLiteral("CAST(NULL AS VARCHAR(10))")) +
           QStringLiteral(" AS SOGGETTO, A.NOTE, L.MAGAZZINOCOLLEGATO, T.CAUMAG, T.CAUPREMAG FROM ") + k.Tabella() +
           QStringLiteral(" A LEFT JOIN LINEE L ON A.LINEA = L.NOME LEFT JOIN TIPIDOC T ON "
                          "A.TIPODOCUMENTO = T.TIPODOCUMENTO WHERE A.ID = :ID");
}

// Reads on the caller's transaction, the one on which the header has just been taken.
TestataMov leggiTestata(plat::Database& db, plat::Transaction& tr, const Tipo& k, qint64 id)
{
    TestataMov t;
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, selezioneTestata(k), {{QStringLiteral("ID"), id}});
    st.execQuery();
    if (!st.eof()) {
        t.trovata = true;
        int i = 0;
        // This list must follow the columns of the query: it takes fields 0 to 11, and the index
        // goes on to 12, 13 and 14 for the three texts below. A column added to one side only
        // would shift all those after it.
        for (QVariant* v : {&t.linea, &t.tipoDocumento, &t.dataDocumento, &t.nDocumento, &t.cliente, &t.fornitore,
                            &t.divisa, &t.cambio, &t.mostraInValuta, &t.dataMerce, &t.soggetto, &t.note})
            *v = st.field(i++).v;
        t.magazzinoLinea = Testo(st.field(i++).v);
        t.causale = Testo(st.field(i++).v);
        t.causalePre = Testo(st.field(i++).v);
    }
    st.close();
    return t;
}

// A row to move.
struct RigaMov : movimenti::RigaArticoloDoc {
    // The reference and the notes are filled for plain rows of incoming kinds and stay NULL
    // otherwise. The last two come from the article's progressive row, through a subquery for
    // plain rows and a separate query for kit heads.
    QVariant rifMovOrd, note, prezzoMedio, ubicazioneProg;
};

// Keeps "not a number" apart from zero: "2 " gives 2, while empty text or "2.5" gives NULL.
QVariant intero(const QVariant& v)
{
    bool ok = false;
    const qint64 n = Testo(v).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// Reads the percentage written in the notes under the PERCONERI tag, in upper or lower case. A
// missing tag and an unreadable number both give 0, which the unload takes as no percentage given.
double TDataModuleVelmoElab::LeggiPercOneri(const QString& testo)
{
    const tagnote::TagValore tag =
        tagnote::CercaTagValore(testo, QStringLiteral("PERCONERI"), Qt::CaseInsensitive, tagnote::FineSenzaChiusura::FineTesto);
    if (!tag.trovato) return 0;
    QString v = tag.valore.trimmed();
    // The conversion expects a decimal point, so "2,5" has to become "2.5" first. A number with a
    // thousands separator does not convert: "1.234,5" turns into "1.234.5" and gives 0.
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? n : 0;
}

// The five entry points differ only in the descriptor they pass. Note the pairing: DDTF works on
// DDTCAR and FATTF on FATTURECAR, the incoming kinds.
bool TDataModuleVelmoElab::ScaricaArticoliDDTCV2(const QString& id) { return scaricaDocumento(movimenti::TipoDDT(), id); }
bool TDataModuleVelmoElab::ScaricaArticoliCorrispV2(const QString& id) { return scaricaDocumento(movimenti::TipoCorrisp(), id); }
bool TDataModuleVelmoElab::ScaricaArticoliDDTFV2(const QString& id) { return scaricaDocumento(movimenti::TipoDDTCar(), id); }
bool TDataModuleVelmoElab::ScaricaArticoliFATTCV2(const QString& id) { return scaricaDocumento(movimenti::TipoFatture(), id); }
bool TDataModuleVelmoElab::ScaricaArticoliFATTFV2(const QString& id) { return scaricaDocumento(movimenti::TipoFattureCar(), id); }

// Each cancellation must pass the same descriptor as its unload, since the tables and the key
// column to restore are taken from it.
bool TDataModuleVelmoElab::AnnullaScaricaArticoliDDTCV2(const QString& id)
{
    return annullaScaricoDocumento(movimenti::TipoDDT(), id);
}
bool TDataModuleVelmoElab::AnnullaScaricaArticoliCorrispV2(const QString& id)
{
    return annullaScaricoDocumento(movimenti::TipoCorrisp(), id);
}
bool TDataModuleVelmoElab::AnnullaScaricaArticoliDDTFV2(const QString& id)
{
    return annullaScaricoDocumento(movimenti::TipoDDTCar(), id);
}
bool TDataModuleVelmoElab::AnnullaScaricaArticoliFATTCV2(const QString& id)
{
    return annullaScaricoDocumento(movimenti::TipoFatture(), id);
}
bool TDataModuleVelmoElab::AnnullaScaricaArticoliFATTFV2(const QString& id)
{
    return annullaScaricoDocumento(movimenti::TipoFattureCar(), id);
}

// Unloads one document: it takes the header, gathers plain rows and kit heads in row order, writes
// one movement for each, links the rows to the movements, then has the batch conclude. False
// covers failures as well as documents with nothing to move, so the result alone does not tell the
// two apart.
bool TDataModuleVelmoElab::scaricaDocumento(const Tipo& k, const QString& idTesto)
{
    TDataModuleLert* documenti = Documenti();
    TDataModuleWarf* magazzino = Magazzino();
    if (!documenti || !magazzino) return false;
    TTabXForm& ctx = *Contesto();
    const QString erroreInterno =
        QStringLiteral("Errore interno durante ") + k.ConArticolo() + QStringLiteral("dell'") + k.tipoTesto + idTesto;
    // A bad id is not refused here but inside the try below, so that it is reported like the other
    // errors.
    const qint64 id = movimenti::IdDocumento(idTesto);
    // Another user moving the same articles at the same time (the header is
    // this run's own) is told as such.
    const auto fallito = [&](const QString& prefisso, const std::exception& e) {
        // Takes the message prefix only for ordinary errors; a conflict with another user replaces
        // the whole text.
        return TElaborazioneBatch::ConflittoConAltroUtente(e)
                   ? TElaborazioneBatch::TestoArticoliOccupati(QString::fromLatin1(k.tipoTesto) + idTesto)
                   : prefisso + testoErrore(e);
    };

    try {
        // Lives inside the try, so after an exception the batch is already destroyed when the
        // handler opens its message box, and no dialog waits while it is open.
        TElaborazioneBatch batch(*this);
        plat::Transaction& tr = batch.Transazione();
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        const TElaborazioneBatch::TTestata presa = batch.PrendiTestata(k.Tabella(), id, QString::fromLatin1(k.tipoTesto) + idTesto);
        if (presa.esito == TElaborazioneBatch::TTestata::Occupata) return false;
        // A document already moved (by another user a moment ago, too) has
        // nothing left to move: the answer of a document without rows.
        if (presa.Segnata()) return false;
        // Read after the header has been taken, so that its values cannot be those from before
        // another run's change.
        const TestataMov t = leggiTestata(ctx.IBDatabase1, tr, k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));
        // The settings the unload follows, read at once on its transaction.
        const QString modello = QStringLiteral("ModelloPersonalizzazioni"), storico = QStringLiteral("AbilitaStoMovMagUbicaz"),
                      criterio = QString::fromLatin1(k.criterioData), ubicazioni = QStringLiteral("GestioneUbicazioni"),
                      distinte = QStringLiteral("DisabilitaDistinteDDT");
        // A setting used further down must be in this list: the lookup below uses at(), which
        // throws for a name that is not in the map.
        const std::map<QString, QString> impostazioni = batch.Impostazioni({modello, storico, criterio, ubicazioni, distinte});
        const auto impostazione = [&impostazioni](const QString& nome) { return impostazioni.at(nome); };
        // An incoming note under the model that leaves its header unmarked
        // counts as moved by its movements under the type's causal (its
        // pre-movements have a causal of their own).
        const bool segnaScaricato = !(k.carico && !k.fattura && impostazione(modello) == QLatin1String("KELV2012"));
        if (!segnaScaricato &&
            batch.Conta(QStringLiteral("SELECT ID FROM MOVMAG WHERE RIFIDDOC = :ID AND RIFLINEADOC IS NOT DISTINCT FROM :LINEA "
                                       "AND CAUSALE = :CAUSALE"),
                        {{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), t.linea}, {QStringLiteral("CAUSALE"), t.causale}}) > 0)
            return false;

        // The warehouse linked to the line wins; empty or "0" falls back to the current one. With
        // "3" on the line the movements go to 3, with "0" and a current warehouse 5 they go to 5.
        QString mag = t.magazzinoLinea;
        if (mag.isEmpty() || mag == QLatin1String("0")) mag = magazzino->MagazzinoCorrente;
        // Checked before anything is written: the causal goes into each movement, and a missing
        // one is a matter of setup, so the message names the document type.
        if (t.causale.isEmpty()) {
            batch.Errore(QStringLiteral("Causale movimentazione magazzino non impostata nel tipo documento \"") +
                         Testo(t.tipoDocumento) + QStringLiteral("\" (") + k.tipoTesto + idTesto + QStringLiteral(")."));
            return false;
        }
        // Text that is not a number becomes 0 and is stopped by the check below.
        const int codMag = mag.toInt();
        // SCARICATO holds the warehouse moved into, 0 meaning not moved: a
        // document moved into no warehouse would look unmoved and be moved
        // again by the next call.
        if (codMag <= 0) {
            batch.Errore(QStringLiteral("Magazzino non impostato: collegare un magazzino alla linea del documento o "
                                        "scegliere il magazzino corrente (") +
                         k.tipoTesto + idTesto + QStringLiteral(")."));
            return false;
        }
        // Must stay a named variable: it lives until the end of the try block, over the inserts
        // and the conclusion, and is destroyed before the batch. An unnamed temporary would be
        // gone at the end of this line.
        const TPresaMagazzino presaMagazzino(ctx.IBDatabase1, codMag);
        // The default location needs both the kind's flag and the setting at "1"; otherwise a row
        // without location gives a movement without one.
        const bool ubicDefault = k.ubicazioneDefault && impostazione(storico) == QLatin1String("1");
        QString subMagTipo;
        if (k.soggetto) subMagTipo = SubMagTipoMagazzino(mag, tr);
        // The progressive row gives the purchase price of outgoing kinds and
        // the default location; incoming kinds read it only for the latter.
        const bool leggiProg = !k.carico || ubicDefault;
        // Stays "0" when the progressive row is not needed; the plain-row query then mentions
        // neither the warehouse nor the opening.
        QString apertura = QStringLiteral("0");
        if (leggiProg) AperturaMagazzino(mag, apertura, tr);

        // Plain rows in one selection with their article and progressive row.
        // The progressive row is found by its key and the few found sorted
        // (ID + 0): ordered by ID itself the engine would walk the whole
        // table's primary key for every row.
        const auto progressivo = [](const QString& colonna) {
            return QStringLiteral("(SELECT FIRST 1 P.") + colonna +
                   QStringLiteral(" FROM PROGMAG P WHERE P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE AND "
                                  "P.CODICE = R.CODICEARTICOLO AND COALESCE(P.ESTENSIONE, '') = "
                                  "COALESCE(R.ESTENSIONECODICE, '') ORDER BY P.ID + 0)");
        };
        // The column order is fixed, with NULL in place of what a kind does not read, because the
        // fields are taken by number. The inner join drops rows whose article is not in ANAMAG,
        // and the conditions drop quantity zero and articles of status 2. A negative quantity
        // passes.
        QString sel = QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, COALESCE(R.") +
                      QString::fromLatin1(k.quantita) +
                      QStringLiteral(", 0) AS QUANTITA, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.SERIALE, "
                                     "R.UBICAZIONE, R.DATASCADENZA, ") +
                      (k.carico ? QStringLiteral("R.RIFMOVORD, R.NOTE, ") : QStringLiteral("NULL AS RIFMOVORD, NULL AS NOTE, ")) +
                      // The article's progressive row read beside each
                      // row, never joined to it: an archive holding two
                      // rows of one article would give each row twice.
                      // Each only where it is used: the purchase price
                      // for outgoing kinds, the location by the setting.
                      (!k.carico ? progressivo(QStringLiteral("PREZZOMEDIO")) : QStringLiteral("NULL")) +
                      QStringLiteral(" AS PREZZOMEDIO, ") +
                      (ubicDefault ? progressivo(QStringLiteral("UBICAZIONE")) : QStringLiteral("NULL")) +
                      QStringLiteral(" AS UBICAZIONEPROG FROM ") +
                      k.Righe() +
                      QStringLiteral(" R JOIN ANAMAG M ON M.CODICE = R.CODICEARTICOLO AND COALESCE(M.ESTENSIONE, '') = "
                                     "COALESCE(R.ESTENSIONECODICE, '') ") +
                      QStringLiteral("WHERE R.") + k.Chiave() + QStringLiteral(" = :ID AND COALESCE(R.") +
                      QString::fromLatin1(k.quantita) + QStringLiteral(", 0) <> 0 AND COALESCE(M.STATUS, 0) <> 2");
        // The parameters must match the text exactly: warehouse and opening are added under the
        // same condition that puts a progressive subquery in the selection.
        ParametriSql par{{QStringLiteral("ID"), id}};
        if (leggiProg) {
            par.push_back({QStringLiteral("MAG"), codMag});
            par.push_back({QStringLiteral("APE"), apertura.toInt()});
        }
        // Kit heads, which begin with "<**", are left to the second reading below, so that they
        // are not taken twice; rows whose notes hold the exclusion tag are not moved at all.
        // Without COALESCE a NULL description or note would make the condition unknown and drop an
        // ordinary row.
        if (k.esclusioni) {
            sel += QStringLiteral(" AND COALESCE(R.DESCRIZIONE, '') NOT STARTING WITH :KIT AND COALESCE(R.NOTE, '') NOT "
                                  "CONTAINING :ESCL");
            par.push_back({QStringLiteral("KIT"), QStringLiteral("<**")});
            par.push_back({QStringLiteral("ESCL"), QStringLiteral("<singDaEscl>")});
        }
        // An outgoing invoice moves only rows whose DADDT is 0 or NULL. Incoming invoices have no
        // such condition.
        if (k.fattura && !k.carico) sel += QStringLiteral(" AND COALESCE(R.DADDT, 0) = 0");

        std::vector<RigaMov> righe = movimenti::LeggiRighe<RigaMov>(
            batch, sel + QStringLiteral(" ORDER BY R.NRIGA"), par, [](const plat::Statement& st, RigaMov& m) {
                // Fields 11 to 14 are the columns added after the expiry date in the selection
                // above; a change there has to be carried over to these numbers.
                m.rifMovOrd = st.field(11).v;
                m.note = st.field(12).v;
                m.prezzoMedio = st.field(13).v;
                m.ubicazioneProg = st.field(14).v;
            });

        // Kit heads name the kit moved in their description, read by the
        // kit-row parser; they count whatever their own quantity.
        if (k.esclusioni && documenti->AbilitaTagSpecialiDistinte &&
            impostazione(distinte) != QLatin1String("1")) {
            // For invoices, rows beginning with "<**D.D.T" also begin with the kit mark without
            // being kit heads, so they are taken out by their longer prefix.
            auto st = batch.Istruzione(QStringLiteral("SELECT R.NRIGA, R.DESCRIZIONE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, "
                                                      "R.SCONTO3, R.SERIALE, R.UBICAZIONE, R.DATASCADENZA FROM ") +
                                       k.Righe() + QStringLiteral(" R WHERE R.") + k.Chiave() +
                                       QStringLiteral(" = :ID AND R.DESCRIZIONE STARTING WITH :KIT") +
                                       (k.fattura ? QStringLiteral(" AND R.DESCRIZIONE NOT STARTING WITH :DDT") : QString()));
            st->setParam(QStringLiteral("ID"), id);
            st->setParam(QStringLiteral("KIT"), QStringLiteral("<**"));
            // Set only for invoices, since the text has this parameter only then.
            if (k.fattura) st->setParam(QStringLiteral("DDT"), QStringLiteral("<**D.D.T"));
            std::vector<RigaMov> teste = movimenti::LeggiTesteKit<RigaMov>(
                *st, [](const plat::Statement& st, const distinta::TTestataKit& kit, RigaMov& m) {
                    // The extension comes from the parsed description: the query does not select
                    // the row's own extension column.
                    m.estensione = kit.Estensione;
                    m.prezzo = st.field(2).asFloat();
                    m.sconto1 = st.field(3).asFloat();
                    m.sconto2 = st.field(4).asFloat();
                    m.sconto3 = st.field(5).asFloat();
                    m.seriale = st.field(6).v;
                    m.ubicazione = st.field(7).v;
                    m.scadenza = st.field(8).v;
                });
            // Prepared only for a document that has kit heads.
            std::unique_ptr<plat::Statement> art;
            // With no kit heads the pointer stays null, and the loop below, which dereferences it,
            // does not run.
            if (!teste.empty())
                art = batch.Istruzione(QStringLiteral(
                    "SELECT COALESCE(M.STATUS, 0), P.PREZZOMEDIO, P.UBICAZIONE FROM ANAMAG M LEFT JOIN PROGMAG P ON "
                    "P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE AND P.CODICE = M.CODICE AND COALESCE(P.ESTENSIONE, '') = "
                    "COALESCE(M.ESTENSIONE, '') WHERE M.CODICE = :COD AND COALESCE(M.ESTENSIONE, '') = :EST"));
            // Applies to kit heads the same article rule as the plain query: a code missing from
            // ANAMAG or of status 2 is skipped without a message, and the other heads go on.
            for (RigaMov& m : teste) {
                movimenti::LeggiArticoloTesta(*art, codMag, apertura.toInt(), m);
                const bool valido = !art->eof() && art->field(0).asInt64() != 2;
                if (valido) {
                    m.prezzoMedio = art->field(1).v;
                    m.ubicazioneProg = art->field(2).v;
                }
                // Closed before either way out of this step, because the same statement is used
                // for the next head; the fields had to be copied first.
                art->close();
                if (!valido) continue;
                // The head is moved into the list, so it must not be read after this. Plain rows
                // and heads then form one sequence, and the movement ids follow it.
                movimenti::InserisciInOrdine(righe, std::move(m));
            }
        }

        // Nothing to move is not an error: no message is given here and the header is not marked.
        if (righe.empty()) return false;

        const QString tipoTesto = QString::fromLatin1(k.tipoTesto);
        // The header-derived values, set once.
        QVariant dataMov = t.dataDocumento;
        // The goods date is used when the setting is a number other than 0 and the date is filled
        // in. With "1" and an empty goods date, or with a setting that is not a number, the
        // document date stays.
        if (impostazione(criterio).trimmed().toInt() != 0 && !t.dataMerce.isNull())
            dataMov = t.dataMerce;
        // The header's percentage serves as default for the rows that give none; outgoing kinds do
        // not use it.
        const double percTestata = k.carico ? LeggiPercOneri(Testo(t.note)) : 0;
        const bool gestioneUbicazioni = impostazione(ubicazioni) == QLatin1String("1");
        // The subject is written only if the warehouse has a sub-warehouse type and the header
        // names a subject; in the other cases SUBMAG stays NULL.
        const QVariant subMag =
            k.soggetto && !subMagTipo.isEmpty() && !Testo(t.soggetto).isEmpty() ? t.soggetto : QVariant();

        // Each name serves both as column and as parameter of the insert. A column added here must
        // also get its value below, either once with the header values or row by row.
        QStringList colonne{QStringLiteral("MAGAZZINO"),      QStringLiteral("CAUSALE"),
                            QStringLiteral("DATA"),        QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("RIFIDDOC"),
                            QStringLiteral("RIFLINEADOC"), QStringLiteral("RIFDATADOC"),     QStringLiteral("RIFNUMDOC"),
                            QStringLiteral("RIFNRIGADOC"), QStringLiteral("CODICECLIENTE"),  QStringLiteral("CODICEARTICOLO"),
                            QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("QUANTITA"), QStringLiteral("PREZZO"),
                            QStringLiteral("CODICEVALUTA"), QStringLiteral("CAMBIOADOTTATO"), QStringLiteral("NUMEROSERIALE"),
                            QStringLiteral("UBICAZIONE"),  QStringLiteral("DATASCADENZA"),   QStringLiteral("MOVINVALUTA")};
        // The same condition guards the setting of these two parameters further down; the two
        // places have to change together.
        if (k.fornitore) colonne << QStringLiteral("CODICEFORNITORE") << QStringLiteral("SUBMAG");
        // Here too the choice is repeated in the row loop, where incoming kinds set the reference
        // and the percentage and the others the purchase price.
        if (k.carico) colonne << QStringLiteral("RIFMOVORD") << QStringLiteral("PERCONERI");
        else colonne << QStringLiteral("PREZZOACQUISTO");
        // The movements take their IDs from the generator all at once, one
        // after the other in the rows' order.
        QString ins = QStringLiteral("INSERT INTO MOVMAG (ID, ") + colonne.join(QStringLiteral(", ")) +
                      QStringLiteral(", DATAREGISTRAZIONE) VALUES (:ID, :") + colonne.join(QStringLiteral(", :")) +
                      QStringLiteral(", CURRENT_DATE)");
        auto stIns = batch.Istruzione(ins);
        // Each moved row is linked to its movement by one statement once
        // the movements are written: the movements of this run are those of
        // the document between the first and the last id it took (the held
        // header keeps any other unload of it out). A row number repeated
        // in the document links every row of it to the last movement of
        // that number.
        auto stRighe = batch.Istruzione(
            QStringLiteral("MERGE INTO ") + k.Righe() +
            QStringLiteral(" R USING (SELECT RIFNRIGADOC, MAX(ID) AS IDMOV FROM MOVMAG WHERE ID BETWEEN :PRIMO AND :ULTIMO "
                           "AND RIFIDDOC = :ID GROUP BY RIFNRIGADOC) M ON R.") +
            k.Chiave() + QStringLiteral(" = :ID AND R.NRIGA = M.RIFNRIGADOC WHEN MATCHED THEN UPDATE SET R.RIFMOVMAG = M.IDMOV") +
            (k.fattura ? QStringLiteral(", R.DADDT = 0") : QString()));
        batch.Ricalcolatore(codMag);

        // These values are the same for the whole document and are set once; the loop sets only
        // what changes from row to row and relies on these staying in the statement between
        // executions.
        stIns->setParam(QStringLiteral("MAGAZZINO"), codMag);
        stIns->setParam(QStringLiteral("CAUSALE"), t.causale);
        stIns->setParam(QStringLiteral("DATA"), dataMov);
        // The kind's prefix already ends with a space: document number 125 of the first kind gives
        // "DDT 125".
        stIns->setParam(QStringLiteral("NOMEOPERAZIONE"), QString::fromLatin1(k.prefisso) + Testo(t.nDocumento));
        stIns->setParam(QStringLiteral("RIFIDDOC"), id);
        stIns->setParam(QStringLiteral("RIFLINEADOC"), t.linea);
        stIns->setParam(QStringLiteral("RIFDATADOC"), t.dataDocumento);
        stIns->setParam(QStringLiteral("RIFNUMDOC"), t.nDocumento);
        stIns->setParam(QStringLiteral("CODICECLIENTE"), nullSeVuoto(t.cliente));
        stIns->setParam(QStringLiteral("CODICEVALUTA"), intero(t.divisa));
        stIns->setParam(QStringLiteral("CAMBIOADOTTATO"), t.cambio);
        // Written as the text of a whole number: "1 " becomes "1", and a value that is not a
        // number becomes NULL.
        stIns->setParam(QStringLiteral("MOVINVALUTA"), intero(t.mostraInValuta).isNull() ? QVariant() : QVariant(Testo(intero(t.mostraInValuta))));
        if (k.fornitore) {
            stIns->setParam(QStringLiteral("CODICEFORNITORE"), nullSeVuoto(t.fornitore));
            stIns->setParam(QStringLiteral("SUBMAG"), subMag);
        }

        const qint64 totale = qint64(righe.size());
        qint64 ultimoMov = 0;
        try {
            // The generator is advanced by the number of rows in one step and returns the last id
            // of the block. Generators do not follow the transaction, so concurrent runs get
            // separate blocks and a failed run leaves a gap in the ids.
            auto gen = batch.Istruzione(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, CAST(:N AS BIGINT)) FROM RDB$DATABASE"));
            gen->setParam(QStringLiteral("N"), totale);
            gen->execQuery();
            ultimoMov = gen->field(0).asInt64();
            gen->close();
        } catch (const std::exception& e) {
            // Errors from here on go through the batch, whereas the outer handler shows a message
            // box of its own.
            batch.Errore(fallito(erroreInterno + QStringLiteral("\r"), e));
            return false;
        }
        // With three rows and a generator that goes from 100 to 103, the first id is 103 - 3 + 1 =
        // 101 and the rows take 101, 102 and 103.
        const qint64 primoMov = ultimoMov - totale + 1;
        qint64 fatti = 0;
        for (const RigaMov& m : righe) {
            batch.Avanza(fatti, totale);
            QVariant ubicazione = nullSeVuoto(m.ubicazione);
            // The row's own location comes first; the one of the progressive row is only a
            // fallback. The result is used twice, for the movement and for the location stock,
            // which must speak of the same place.
            if (ubicazione.isNull() && ubicDefault) ubicazione = nullSeVuoto(m.ubicazioneProg);
            try {
                // The count of rows done is also the offset in the block of ids, so it must grow
                // by exactly one for each movement written.
                stIns->setParam(QStringLiteral("ID"), primoMov + fatti);
                // The price is computed by the kind's own amount method with a fixed 1 and the
                // three discounts; the row's quantity does not enter it and goes into its own
                // column.
                movimenti::ImpostaRigaMovimento(*stIns, m, QStringLiteral("QUANTITA"),
                                                double((documenti->*(k.importo))(m.prezzo, 1, m.sconto1, m.sconto2, m.sconto3)));
                stIns->setParam(QStringLiteral("UBICAZIONE"), ubicazione);
                stIns->setParam(QStringLiteral("DATASCADENZA"), m.scadenza);
                if (k.carico) {
                    const double percRiga = LeggiPercOneri(Testo(m.note));
                    // The row's percentage prevails over the header's: 3 on the row and 5 on the
                    // header give 3, no tag on the row gives 5. A 0 written on the row counts as
                    // no tag, and with 0 in both places the column stays NULL.
                    const double perc = percRiga != 0 ? percRiga : percTestata;
                    stIns->setParam(QStringLiteral("RIFMOVORD"), m.rifMovOrd);
                    stIns->setParam(QStringLiteral("PERCONERI"), perc != 0 ? QVariant(perc) : QVariant());
                } else {
                    // NULL when the article has no progressive row in this warehouse and opening.
                    stIns->setParam(QStringLiteral("PREZZOACQUISTO"), m.prezzoMedio);
                }
                stIns->execQuery();
                stIns->close();
                // Queued only after its insert succeeded. The article is identified by warehouse,
                // code, extension and serial number, the serial without trailing spaces.
                batch.Accoda(codMag, m.codice, m.estensione, Testo(m.seriale));
                // The location stock of the location the movement was written at.
                if (gestioneUbicazioni &&
                    !magazzino->CalcoloUbicazioneGiacenzeV2(mag, Testo(ubicazione), m.codice, m.estensione, tr))
                    return false;
            } catch (const std::exception& e) {
                batch.Errore(fallito(erroreInterno + QStringLiteral("\r"), e));
                return false;
            }
            // Moves both the progress and the next id forward, after the whole row has succeeded.
            ++fatti;
        }
        // Must follow the loop, because the statement finds its links by reading the movements
        // just written within the range of ids.
        try {
            stRighe->setParam(QStringLiteral("PRIMO"), primoMov);
            stRighe->setParam(QStringLiteral("ULTIMO"), ultimoMov);
            stRighe->setParam(QStringLiteral("ID"), id);
            stRighe->execQuery();
            stRighe->close();
        } catch (const std::exception& e) {
            batch.Errore(fallito(erroreInterno + QStringLiteral("\r"), e));
            return false;
        }
        batch.Avanza(totale, totale);

        const QString fallitoAggiornamento = QStringLiteral("Fallito aggiornamento ") + tipoTesto + idTesto;
        std::vector<movimenti::AggiornamentoDocumento> aggiornamenti;
        // Under the model that leaves the header unmarked the list stays empty, yet the conclusion
        // below still runs for the queued articles.
        if (segnaScaricato)
            aggiornamenti.push_back(
                {QStringLiteral("UPDATE ") + k.Tabella() + QStringLiteral(" SET SCARICATO = :MAG WHERE ID = :ID"),
                 {{QStringLiteral("MAG"), codMag}, {QStringLiteral("ID"), id}},
                 fallitoAggiornamento});
        // The answer of the conclusion is the answer of the unload. The error lambda goes along,
        // so that a conflict met this late is still reported as articles in use by another user.
        return movimenti::ConcludiDocumento(batch,
                                            QStringLiteral("Fallito il ricalcolo progressivi durante ") + k.ConArticolo() +
                                                tipoTesto + idTesto,
                                            aggiornamenti, fallitoAggiornamento, fallito);
    } catch (const std::exception& e) {
        // A failed read, or a document that does not exist: nothing written.
        plat::messageDlg(fallito(erroreInterno + QStringLiteral("\r"), e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Undoes an unload through the shared cancellation, preparing for it the header updates, the row
// updates and the messages. Unlike the unload it does not stop on the header's mark, so it also
// reaches documents whose movements were written without marking SCARICATO.
bool TDataModuleVelmoElab::annullaScaricoDocumento(const Tipo& k, const QString& idTesto)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return false;
    TTabXForm& ctx = *Contesto();
    const QString tipoTesto = QString::fromLatin1(k.tipoTesto);
    const QString erroreInterno = QStringLiteral("Errore interno durante l'annullamento ") + k.Processo() +
                                  QStringLiteral(" dell'") + tipoTesto + idTesto;
    const qint64 id = movimenti::IdDocumento(idTesto);
    try {
        TElaborazioneBatch batch(*this);
        plat::Transaction& tr = batch.Transazione();
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        // Taken first, so that the movements read below are those the last
        // unload or cancellation of the document left.
        const TElaborazioneBatch::TTestata presa = batch.PrendiTestata(k.Tabella(), id, tipoTesto + idTesto);
        if (presa.esito == TElaborazioneBatch::TTestata::Occupata) return false;
        // The header is needed for its line, which is passed on with the id to the cancellation,
        // and to refuse a document that does not exist.
        const TestataMov t = leggiTestata(ctx.IBDatabase1, tr, k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));
        movimenti::Annullamento a{"MOVMAG", "UBICAZIONE"};
        a.presaSuiMovimenti = true;
        // The same setting as in the unload, so that location stock is dealt with on the way back
        // under the same condition as on the way in.
        a.ubicazioni = batch.Impostazioni({QStringLiteral("GestioneUbicazioni")}).at(QStringLiteral("GestioneUbicazioni")) ==
                       QLatin1String("1");
        a.erroreInterno = erroreInterno;
        a.erroreRicalcolo = QStringLiteral("Fallito il ricalcolo progressivi durante l'annullamento ") + k.Processo() +
                            QLatin1Char(' ') + tipoTesto + idTesto;
        // SCARICATO goes back to 0, which lets the document be unloaded again, and the rows lose
        // their link to the movement. On invoices a row with DADDT other than 0 keeps its link, as
        // it was not linked by this document's unload. Each update has its own message, so a
        // failure tells header from rows.
        a.aggiornamenti = {
            {QStringLiteral("UPDATE ") + k.Tabella() + QStringLiteral(" SET SCARICATO = 0 WHERE ID = :ID"),
             {{QStringLiteral("ID"), id}},
             QStringLiteral("Fallito aggiornamento ") + tipoTesto + idTesto},
            {QStringLiteral("UPDATE ") + k.Righe() + QStringLiteral(" SET RIFMOVMAG = NULL WHERE ") + k.Chiave() +
                 QStringLiteral(" = :ID") + (k.fattura ? QStringLiteral(" AND COALESCE(DADDT, 0) = 0") : QString()),
             {{QStringLiteral("ID"), id}},
             QStringLiteral("Fallito aggiornamento righe ") + tipoTesto + idTesto}};
        return movimenti::AnnullaMovimenti(batch, ctx.IBDatabase1, *magazzino, a, id, t.linea);
    } catch (const std::exception& e) {
        // Shows the plain error text: unlike the unload, this handler does not translate a
        // conflict with another user.
        plat::messageDlg(erroreInterno + QStringLiteral("\r") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace warf
