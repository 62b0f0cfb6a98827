// Order commitments and their cancellation: the customer, supplier and
// launch commitments run one rule on the batch frame, reading their
// differences from the kind's descriptor.
#include <QDate>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "documents/elab/MovimentiDocumento.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

// One row of differences between the commitment kinds, read by impegnaOrdine, annullaImpegno and
// leggiTestata. The Tipo...() functions fill it by position, so a new or moved field must be
// matched in each initializer. The table and column names go into the SQL as text, so they must
// stay fixed literals. A kind with lancio set also needs cliente: the launch query uses the
// PROGMAG join whatever cliente says, while its :MAG and :APE parameters are bound only when
// cliente is true.
struct TDataModuleVelmoElab::TTipoImpegno {
    const char* tabella;         // header table
    const char* righe;           // rows table
    const char* prefisso;        // operation name before the number
    const char* tipoTesto;       // "Ord.C. ": the kind in messages
    const char* colonnaPersona;  // MOVORD column of the customer or supplier
    // Member function of TDataModuleLert, called through the documents module for each row with 1
    // as its second argument; its result becomes the PREZZO of the movement.
    ImportoRigaDoc importo;
    const char* causaleDefault;  // used after a warning when the type has none; nullptr: refused
    bool cliente;                // purchase price, carton assigned, location stock, FATTURATO cleared
    bool lancio;                 // every article row plus the kit heads, no serial, no carton

    QString Tabella() const { return QString::fromLatin1(tabella); }
    QString Righe() const { return QString::fromLatin1(righe); }
    QString TipoTesto() const { return QString::fromLatin1(tipoTesto); }
};

namespace {

using Tipo = TDataModuleVelmoElab::TTipoImpegno;
using movimenti::Testo;

// The descriptor is a local static, built on the first call, so the reference returned stays valid
// for the rest of the program.
const Tipo& TipoOrdC()
{
    // nullptr for the causale: a customer order whose document type has none is refused with an
    // error.
    static const Tipo t{"ORDC", "RIGHEORDC", "ORD.C. ", "Ord.C. ", "CODICECLIENTE", &TDataModuleLert::ImportoRigaOrdC,
                        nullptr, true, false};
    return t;
}

const Tipo& TipoOrdF()
{
    // A supplier order falls back on the causale "OF" after a warning. With cliente false it skips
    // the opening lookup and the PROGMAG join, and PREZZOACQUISTO is left out of its movements.
    static const Tipo t{"ORDF", "RIGHEORDF", "ORD.F. ", "Ord.F. ", "CODICEFORNITORE", &TDataModuleLert::ImportoRigaOrdF,
                        "OF", false, false};
    return t;
}

const Tipo& TipoOrdCLancio()
{
    // Same tables, prefix and message text as TipoOrdC; the last flag is the one difference. Both
    // kinds therefore mark the same ORDC header, and an order committed through one is found
    // already marked by the other.
    static const Tipo t{"ORDC", "RIGHEORDC", "ORD.C. ", "Ord.C. ", "CODICECLIENTE", &TDataModuleLert::ImportoRigaOrdC,
                        nullptr, true, true};
    return t;
}

// Turns a value whose text is empty into SQL NULL, so that optional codes are stored as missing
// and not as empty strings.
QVariant nullSeVuoto(const QVariant& v) { return Testo(v).isEmpty() ? QVariant() : v; }

// Integer value of a field, or NULL when its text is not a whole number: "12" gives 12, while an
// empty text or "1.5" gives NULL, because toLongLong reports failure on both.
QVariant intero(const QVariant& v)
{
    bool ok = false;
    const qint64 n = Testo(v).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// A database error carries its own message in text(); any other exception is read from what() as
// UTF-8. Both outer catch blocks and the row loop build their messages with it.
QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

// Header values as the database returned them. When trovata is false the other members were not
// filled and must not be used.
struct TestataOrd {
    bool trovata = false;
    QVariant linea, tipoDocumento, dataDocumento, nDocumento, persona, divisa, cambio, mostraInValuta, noEcommerce;
    QString magazzinoLinea, causale;
};

// Reads the header with the warehouse linked to its line and the causale of its document type.
// Both joins are LEFT, so a header with an unknown line or type is still found, with that text
// empty; the callers then apply their fallback or refusal.
TestataOrd leggiTestata(TElaborazioneBatch& batch, const Tipo& k, qint64 id)
{
    TestataOrd t;
    // The supplier of a supplier order is its CODICEFORNITORE, else what the
    // header holds as CODICECLIENTE.
    const QString persona =
        k.cliente ? QStringLiteral("A.CODICECLIENTE") : QStringLiteral("COALESCE(A.CODICEFORNITORE, A.CODICECLIENTE)");
    plat::Statement& st = batch.IstruzioneTenuta(
        QStringLiteral("SELECT A.LINEA, A.TIPODOCUMENTO, A.DATADOCUMENTO, A.NDOCUMENTO, ") + persona +
        QStringLiteral(", A.DIVISA, A.CAMBIO, A.MOSTRAINVALUTA, A.NOECOMMERCE, L.MAGAZZINOCOLLEGATO, T.CAUMAG FROM ") +
        k.Tabella() +
        QStringLiteral(" A LEFT JOIN LINEE L ON A.LINEA = L.NOME LEFT JOIN TIPIDOC T ON A.TIPODOCUMENTO = T.TIPODOCUMENTO "
                       "WHERE A.ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    if (!st.eof()) {
        t.trovata = true;
        // The fields are read by position: the pointer list must follow the order of the SELECT.
        // Its nine members take fields 0 to 8, then i goes on to 9 for the warehouse and 10 for
        // the causale. A column added in the middle has to be added in both places.
        int i = 0;
        for (QVariant* v : {&t.linea, &t.tipoDocumento, &t.dataDocumento, &t.nDocumento, &t.persona, &t.divisa, &t.cambio,
                            &t.mostraInValuta, &t.noEcommerce})
            *v = st.field(i++).v;
        t.magazzinoLinea = Testo(st.field(i++).v);
        t.causale = Testo(st.field(i++).v);
    }
    st.close();
    return t;
}

// A row to commit.
struct RigaImp : movimenti::RigaArticoloDoc {
    // Set only for the kit heads of a launch; it decides which operation name the movement gets.
    bool testaKit = false;
    // Columns 11 to 14 of the rows query. They stay NULL where the kind selects NULL in their
    // place, and for kit heads, except prezzoMedio, which is looked up separately.
    QVariant cartone, serialeCartone, cartoneAssegnato, prezzoMedio;
};

} // namespace

bool TDataModuleVelmoElab::ImpegnoArticoliOrdCV2(const QString& id) { return impegnaOrdine(TipoOrdC(), id); }
bool TDataModuleVelmoElab::ImpegnoArticoliOrdFV2(const QString& id) { return impegnaOrdine(TipoOrdF(), id); }
bool TDataModuleVelmoElab::ImpegnoArticoliOrdCLancioV2(const QString& id) { return impegnaOrdine(TipoOrdCLancio(), id); }
// No entry point cancels with the launch descriptor. A launch writes to MOVORD and marks an ORDC
// header, the same tables this customer cancellation works on.
bool TDataModuleVelmoElab::AnnullaImpegnoArticoliOrdCV2(const QString& id) { return annullaImpegno(TipoOrdC(), id); }
bool TDataModuleVelmoElab::AnnullaImpegnoArticoliOrdFV2(const QString& id) { return annullaImpegno(TipoOrdF(), id); }

// Commits an order: takes the header, settles causale and warehouse, holds the warehouse, reads
// the rows, inserts one MOVORD movement per row, then has the stock recalculated and the header
// marked in the closing step. True comes only from that closing step. False covers a refusal, a
// failure and also an order with nothing to commit, so a caller can't tell these apart from the
// result.
bool TDataModuleVelmoElab::impegnaOrdine(const Tipo& k, const QString& idTesto)
{
    TDataModuleLert* documenti = Documenti();
    TDataModuleWarf* magazzino = Magazzino();
    if (!documenti || !magazzino) return false;
    TTabXForm& ctx = *Contesto();
    const QString tipoTesto = k.TipoTesto();
    const QString erroreInterno = QStringLiteral("Errore interno durante l'impegno dell'ID ") + tipoTesto + idTesto;
    const qint64 id = movimenti::IdDocumento(idTesto);

    try {
        TElaborazioneBatch batch(*this);
        plat::Transaction& tr = batch.Transazione();
        // Id 0 stands for no document. It is thrown, not returned, so that the outer catch shows
        // it with the same heading as a missing header.
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        // The header is taken before anything is read from it, so the check of the mark just below
        // and the insertions later refer to the same state of the order.
        const TElaborazioneBatch::TTestata presa = batch.PrendiTestata(k.Tabella(), id, QStringLiteral("ID ") + tipoTesto + idTesto);
        if (presa.esito == TElaborazioneBatch::TTestata::Occupata) return false;
        // An order already committed (by another user a moment ago, too) has
        // nothing left to commit: the answer of an order without rows.
        if (presa.Segnata()) return false;
        const TestataOrd t = leggiTestata(batch, k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));

        QString causale = t.causale;
        if (causale.isEmpty()) {
            const QString testo = QStringLiteral("Causale movimentazione ordini non impostata nel tipo documento \"") +
                                  Testo(t.tipoDocumento) + QStringLiteral("\" (ID ") + tipoTesto + idTesto +
                                  QStringLiteral(").");
            // The kind decides: without a default the commitment stops here, before the warehouse
            // is held or any movement written.
            if (!k.causaleDefault) {
                batch.Errore(testo);
                return false;
            }
            causale = QString::fromLatin1(k.causaleDefault);
            plat::messageDlg(testo + QStringLiteral("\rVerrà utilizzata di default la causale \"") + causale +
                                 QStringLiteral("\""),
                             plat::MsgType::Warning, plat::mbOK);
        }
        // The line's own warehouse comes first, then the user's current one when the line has none
        // or "0". With line "0" and current "2" the order goes to 2. A text that isn't a number
        // becomes 0 in toInt and is refused below.
        QString mag = t.magazzinoLinea;
        if (mag.isEmpty() || mag == QLatin1String("0")) mag = magazzino->MagazzinoCorrente;
        const int codMag = mag.toInt();
        // The order's mark is the warehouse it is committed in, and 0 reads
        // as not committed: without a warehouse the movements would stand
        // while the order showed uncommitted, and the next call committed
        // them again.
        if (codMag == 0) {
            batch.Errore(QStringLiteral("Impossibile impegnare l'ordine ") + tipoTesto + idTesto + QStringLiteral(": la linea ") +
                         Testo(t.linea) +
                         QStringLiteral(" non ha un magazzino collegato e l'utente non ha un magazzino corrente.\r"
                                        "Collegare un magazzino alla linea e ripetere l'impegno."));
            return false;
        }
        // Within a run of the library the warehouse stays held from its
        // first commitment to the run's end.
        std::optional<TPresaMagazzino> presaMagazzino;
        // If the module already keeps a set of held warehouses, this one joins it; otherwise the
        // hold belongs to this call. The optional is declared in the try block, outside the else,
        // so that its hold lasts through the insertions and ConcludiDocumento.
        if (TPreseMagazzino* prese = PreseTenute()) prese->Prendi(codMag);
        else presaMagazzino.emplace(ctx.IBDatabase1, codMag);
        // The stock opening is needed only to find the average price in PROGMAG, so a supplier
        // order leaves "0" here and does not bind it.
        QString apertura = QStringLiteral("0");
        if (k.cliente) AperturaMagazzino(mag, apertura, tr);
        // The settings the commitment follows, read at once on its transaction.
        const QString stato2 = QStringLiteral("ImpegnaArtStatus2"), ubicazioni = QStringLiteral("GestioneUbicazioni");
        // The two settings are read later with at(), which throws on a missing key; a setting used
        // below must therefore be in this request.
        const std::map<QString, QString> impostazioni = batch.Impostazioni({stato2, ubicazioni});
        // LEFT JOIN, so an article with no PROGMAG row for this warehouse and opening is still
        // committed, with a NULL purchase price. COALESCE makes a NULL extension match an empty
        // one, which plain equality in SQL would not.
        const QString joinProg = QStringLiteral(
            "LEFT JOIN PROGMAG D ON D.MAGAZZINO = :MAG AND D.IDAPERTURA = :APE AND D.CODICE = B.CODICEARTICOLO AND "
            "COALESCE(D.ESTENSIONE, '') = COALESCE(B.ESTENSIONECODICE, '') ");

        // All kinds return fifteen columns in the same positions, with NULL standing in for what a
        // kind lacks: a supplier order has NULL in 13 and 14, a launch in 11, 12 and 13. Removing
        // a placeholder instead of replacing it would shift the fields read below.
        QString sel = QStringLiteral("SELECT B.NRIGA, B.CODICEARTICOLO, B.ESTENSIONECODICE, COALESCE(B.QUANTITAINCIFRE, 0), "
                                     "B.PREZZOUNITARIO, B.SCONTO, B.SCONTO2, B.SCONTO3, B.SERIALE, B.UBICAZIONE, "
                                     "B.DATASCADENZA, ") +
                      (k.lancio ? QStringLiteral("NULL, NULL, ") : QStringLiteral("B.CODICECARTONE, B.SERIALECARTONE, ")) +
                      (k.cliente && !k.lancio ? QStringLiteral("B.SERIALECARTONEASSEGNATO, ") : QStringLiteral("NULL, ")) +
                      (k.cliente ? QStringLiteral("D.PREZZOMEDIO FROM ") : QStringLiteral("NULL FROM ")) + k.Righe() +
                      QStringLiteral(" B ");
        // Only parameters present in the SQL text are added: :MAG and :APE belong to the PROGMAG
        // join, which supplier orders don't have.
        ParametriSql par{{QStringLiteral("ID"), id}};
        if (k.cliente) {
            par.push_back({QStringLiteral("MAG"), codMag});
            par.push_back({QStringLiteral("APE"), apertura.toInt()});
        }
        // A launch takes each row that has an article code, including those with zero quantity,
        // and checks neither the article master nor its status.
        if (k.lancio) {
            sel += joinProg + QStringLiteral("WHERE B.CODICEDOCUMENTO = :ID AND B.CODICEARTICOLO IS NOT NULL");
        } else {
            // The inner join drops rows whose article and extension are not in ANAMAG. The
            // quantity test is "different from zero", so negative quantities are committed too.
            sel += QStringLiteral("JOIN ANAMAG C ON C.CODICE = B.CODICEARTICOLO AND COALESCE(C.ESTENSIONE, '') = "
                                  "COALESCE(B.ESTENSIONECODICE, '') ") +
                   (k.cliente ? joinProg : QString()) +
                   QStringLiteral("WHERE B.CODICEDOCUMENTO = :ID AND COALESCE(B.QUANTITAINCIFRE, 0) <> 0");
            // Articles with status 2 are left out unless the setting is "1". A NULL status counts
            // as 0 and stays in.
            if (impostazioni.at(stato2) != QLatin1String("1"))
                sel += QStringLiteral(" AND COALESCE(C.STATUS, 0) <> 2");
        }

        std::vector<RigaImp> righe = movimenti::LeggiRighe<RigaImp>(
            batch, sel + QStringLiteral(" ORDER BY B.NRIGA"), par, [](const plat::Statement& st, RigaImp& m) {
                // This callback takes only the columns specific to commitments, from 11 on; the
                // first eleven are left to LeggiRighe.
                m.cartone = st.field(11).v;
                m.serialeCartone = st.field(12).v;
                m.cartoneAssegnato = st.field(13).v;
                m.prezzoMedio = st.field(14).v;
            });

        // The kit heads of a launch name the kit in their description, read
        // by the kit-row parser; each is priced from the customer's bands
        // on a record of its own, so a kit without a band price gets 0.
        if (k.lancio) {
            // CONTAINING finds the asterisks anywhere in the description. The length test drops a
            // row holding just "***", which has three characters and names no kit.
            auto st = batch.Istruzione(QStringLiteral("SELECT NRIGA, DESCRIZIONE, SCONTO, SCONTO2, SCONTO3 FROM ") + k.Righe() +
                                       QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND DESCRIZIONE CONTAINING :KIT AND "
                                                      "CHAR_LENGTH(DESCRIZIONE) > 3 ORDER BY NRIGA"));
            st->setParam(QStringLiteral("ID"), id);
            st->setParam(QStringLiteral("KIT"), QStringLiteral("***"));
            // Prepared once outside the loop and run again for each kit head, with the code and
            // extension as parameters.
            auto prog = batch.Istruzione(QStringLiteral(
                "SELECT PREZZOMEDIO FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :APE AND CODICE = :COD AND "
                "COALESCE(ESTENSIONE, '') = :EST"));
            std::vector<RigaImp> teste = movimenti::LeggiTesteKit<RigaImp>(
                *st, [](const plat::Statement& st, const distinta::TTestataKit& kit, RigaImp& m) {
                    m.testaKit = true;
                    // An extension "0" in the kit description means none. It becomes empty so that
                    // it matches the COALESCE(ESTENSIONE, '') of the PROGMAG lookup.
                    m.estensione = kit.Estensione == QLatin1String("0") ? QString() : kit.Estensione;
                    m.sconto1 = st.field(2).asFloat();
                    m.sconto2 = st.field(3).asFloat();
                    m.sconto3 = st.field(4).asFloat();
                });
            for (RigaImp& m : teste) {
                movimenti::LeggiArticoloTesta(*prog, codMag, apertura.toInt(), m);
                // LeggiArticoloTesta leaves the lookup open on its result. With no PROGMAG row the
                // average price stays NULL; the close that follows frees the statement for the
                // next head.
                if (!prog->eof()) m.prezzoMedio = prog->field(0).v;
                prog->close();
                TArticolo art;
                art.Codice = m.codice;
                art.Estensione = m.estensione;
                const QString data = t.dataDocumento.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                // The quantity is passed as text with a decimal comma, so 2.5 goes in as "2,5",
                // and the date as dd/MM/yyyy. The price is copied only when the call succeeds.
                if (magazzino->PrezzoArticolo(Testo(t.persona), data,
                                              QString::number(m.quantita).replace(QLatin1Char('.'), QLatin1Char(',')),
                                              QString(), art))
                    m.prezzo = art.PrezzoVendita;
                // The head is moved into the list of article rows, so m must not be read after
                // this. From here on both sorts of row share one loop.
                movimenti::InserisciInOrdine(righe, std::move(m));
            }
        }

        // Nothing to commit: the header is left unmarked, so the order can be committed later,
        // once it has rows.
        if (righe.empty()) return false;

        // Location stock is updated only for plain customer orders, and only when the setting is
        // "1"; launches and supplier orders skip it.
        const bool gestioneUbicazioni =
            k.cliente && !k.lancio && impostazioni.at(ubicazioni) == QLatin1String("1");
        // This list produces both the column names and the parameter names of the INSERT:
        // MAGAZZINO gives the column MAGAZZINO and the value :MAGAZZINO. Each name added here
        // needs a value bound below, either once for the document or in the row loop.
        QStringList colonne{QStringLiteral("MAGAZZINO"),        QStringLiteral("CAUSALE"),
                            QStringLiteral("DATA"),             QStringLiteral("NOMEOPERAZIONE"),
                            QStringLiteral("RIFIDDOC"),         QStringLiteral("RIFLINEADOC"),
                            QStringLiteral("RIFDATADOC"),       QStringLiteral("RIFNUMDOC"),
                            QStringLiteral("RIFNRIGADOC"),      QString::fromLatin1(k.colonnaPersona),
                            QStringLiteral("CODICEARTICOLO"),   QStringLiteral("ESTENSIONECODICEART"),
                            QStringLiteral("QUANTITAORDINATA"), QStringLiteral("PREZZO"),
                            QStringLiteral("CODICEVALUTA"),     QStringLiteral("CAMBIOADOTTATO"),
                            QStringLiteral("NUMEROSERIALE"),    QStringLiteral("UBICAZIONEMERCE"),
                            QStringLiteral("DATASCADENZAMERCE"), QStringLiteral("MOVINVALUTA"),
                            QStringLiteral("NOECOMMERCE")};
        // The conditions on these optional columns must match those around their setParam calls in
        // the loop; otherwise a parameter would be set that the statement lacks, or one would be
        // left without its row's value.
        if (k.cliente) colonne << QStringLiteral("PREZZOACQUISTO");
        if (!k.lancio) colonne << QStringLiteral("CODICECARTONE") << QStringLiteral("SERIALECARTONE");
        if (k.cliente && !k.lancio) colonne << QStringLiteral("SERIALECARTONEASSEGNATO");
        const qint64 totale = qint64(righe.size());
        // One INSERT serves all rows. The id comes from the generator, which a rollback does not
        // turn back, so gaps in MOVORD ids are normal. Fulfilled and cancelled quantities start at
        // zero.
        plat::Statement* stIns = &batch.IstruzioneTenuta(
            QStringLiteral("INSERT INTO MOVORD (ID, ") + colonne.join(QStringLiteral(", ")) +
            QStringLiteral(", QUANTITAEVASA, QUANTITAANNULLATA, DATAREGISTRAZIONE) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), :") +
            colonne.join(QStringLiteral(", :")) + QStringLiteral(", 0, 0, CURRENT_DATE)"));
        batch.Ricalcolatore(codMag);

        const QString numero = Testo(t.nDocumento);
        // Values common to the whole document are bound once, before the loop. The loop relies on
        // their staying bound between executions and sets only what changes from row to row.
        stIns->setParam(QStringLiteral("MAGAZZINO"), codMag);
        stIns->setParam(QStringLiteral("CAUSALE"), causale);
        stIns->setParam(QStringLiteral("DATA"), t.dataDocumento);
        stIns->setParam(QStringLiteral("RIFIDDOC"), id);
        stIns->setParam(QStringLiteral("RIFLINEADOC"), t.linea);
        stIns->setParam(QStringLiteral("RIFDATADOC"), t.dataDocumento);
        stIns->setParam(QStringLiteral("RIFNUMDOC"), t.nDocumento);
        stIns->setParam(QString::fromLatin1(k.colonnaPersona), nullSeVuoto(t.persona));
        stIns->setParam(QStringLiteral("CODICEVALUTA"), intero(t.divisa));
        stIns->setParam(QStringLiteral("CAMBIOADOTTATO"), t.cambio);
        // The flag goes through a number and back to text, which evens out its form: "01" is
        // stored as "1", and a text that isn't a whole number as NULL. NOECOMMERCE is treated the
        // same way.
        stIns->setParam(QStringLiteral("MOVINVALUTA"), intero(t.mostraInValuta).isNull() ? QVariant() : QVariant(Testo(intero(t.mostraInValuta))));
        stIns->setParam(QStringLiteral("NOECOMMERCE"), intero(t.noEcommerce).isNull() ? QVariant() : QVariant(Testo(intero(t.noEcommerce))));

        // The operation's name, composed once: a launch's article rows
        // carry it after "*", its kit heads as it is.
        const QString operazione = QString::fromLatin1(k.prefisso) + numero;
        // For document number 15 a launch's article rows get "*ORD.C. 15" and its kit heads
        // "ORD.C. 15"; in the other kinds the two strings are equal.
        const QString operazioneRiga = k.lancio ? QStringLiteral("*") + operazione : operazione;
        // Points to whichever of the two strings is bound now. Comparing addresses is enough, as
        // both strings outlive the loop, and the name is bound again only when the rows pass from
        // article to kit head or back.
        const QString* nomeImpostato = nullptr;
        qint64 fatti = 0;
        for (const RigaImp& m : righe) {
            batch.Avanza(fatti, totale);
            // A failure on one row ends the whole commitment. It is reported here through the
            // batch, so the outer catch does not show it again.
            try {
                const QString* nome = m.testaKit ? &operazione : &operazioneRiga;
                if (nome != nomeImpostato) stIns->setParam(QStringLiteral("NOMEOPERAZIONE"), *nome);
                nomeImpostato = nome;
                // RIFNRIGADOC, the article code and extension, the quantity, PREZZO and
                // NUMEROSERIALE are not bound by name in this method; they are left to this
                // helper, which is told the quantity column because the name belongs to MOVORD.
                movimenti::ImpostaRigaMovimento(*stIns, m, QStringLiteral("QUANTITAORDINATA"),
                                                double((documenti->*(k.importo))(m.prezzo, 1, m.sconto1, m.sconto2, m.sconto3)));
                stIns->setParam(QStringLiteral("UBICAZIONEMERCE"), nullSeVuoto(m.ubicazione));
                stIns->setParam(QStringLiteral("DATASCADENZAMERCE"), m.scadenza);
                if (k.cliente) stIns->setParam(QStringLiteral("PREZZOACQUISTO"), m.prezzoMedio);
                if (!k.lancio) {
                    stIns->setParam(QStringLiteral("CODICECARTONE"), nullSeVuoto(m.cartone));
                    stIns->setParam(QStringLiteral("SERIALECARTONE"), nullSeVuoto(m.serialeCartone));
                }
                if (k.cliente && !k.lancio)
                    stIns->setParam(QStringLiteral("SERIALECARTONEASSEGNATO"), nullSeVuoto(m.cartoneAssegnato));
                stIns->execQuery();
                stIns->close();
                // Queues the article for the stock recalculation instead of running it row by row.
                // A launch passes no serial, so its articles are queued by code and extension
                // alone.
                batch.Accoda(codMag, m.codice, m.estensione, k.lancio ? QString() : Testo(m.seriale));
                // Runs after the insertion and on the batch's own transaction, since the new
                // movement isn't committed yet and another transaction would not see it. A false
                // result stops the commitment before the header is marked.
                if (gestioneUbicazioni &&
                    !magazzino->CalcoloUbicazioneGiacenzeV2(mag, Testo(m.ubicazione), m.codice, m.estensione, tr))
                    return false;
            } catch (const std::exception& e) {
                batch.Errore(erroreInterno + QStringLiteral("\r") + testoErrore(e));
                return false;
            }
            ++fatti;
        }
        batch.Avanza(totale, totale);

        const QString fallitoAggiornamento = QStringLiteral("Fallito aggiornamento ID ") + tipoTesto + idTesto;
        // The header update is handed over with the closing step, so the mark is written after the
        // movements exist. An order committed in warehouse 3 gets SCARICATO = 3, which is what
        // later makes presa.Segnata() stop a second commitment.
        return movimenti::ConcludiDocumento(
            batch, QStringLiteral("Fallito il ricalcolo progressivi durante l'impegno ID ") + tipoTesto + idTesto,
            {{QStringLiteral("UPDATE ") + k.Tabella() + QStringLiteral(" SET SCARICATO = :MAG WHERE ID = :ID"),
              {{QStringLiteral("MAG"), codMag}, {QStringLiteral("ID"), id}},
              fallitoAggiornamento}},
            fallitoAggiornamento);
    } catch (const std::exception& e) {
        // A failed read, or an order that does not exist: nothing written.
        plat::messageDlg(erroreInterno + QStringLiteral("\r") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Undoes a commitment by describing the job in an Annullamento and passing it to AnnullaMovimenti.
// Unlike impegnaOrdine it does not test the header's mark, so an order that shows as uncommitted
// goes through the same steps.
bool TDataModuleVelmoElab::annullaImpegno(const Tipo& k, const QString& idTesto)
{
    TDataModuleWarf* magazzino = Magazzino();
    if (!magazzino) return false;
    TTabXForm& ctx = *Contesto();
    const QString tipoTesto = k.TipoTesto();
    const QString erroreInterno = QStringLiteral("Errore interno durante l'annullamento impegno dell'ID ") + tipoTesto + idTesto;
    const qint64 id = movimenti::IdDocumento(idTesto);
    try {
        TElaborazioneBatch batch(*this);
        if (id == 0) throw plat::DbError(QStringLiteral("Documento inesistente"));
        // Taken first, so that the movements read below are those the last
        // commitment or cancellation of the order left.
        const TElaborazioneBatch::TTestata presa = batch.PrendiTestata(k.Tabella(), id, QStringLiteral("ID ") + tipoTesto + idTesto);
        if (presa.esito == TElaborazioneBatch::TTestata::Occupata) return false;
        const TestataOrd t = leggiTestata(batch, k, id);
        if (!t.trovata) throw plat::DbError(QStringLiteral("Documento inesistente"));
        // Same choice of warehouse as in impegnaOrdine: the line's, else the user's current one. A
        // change to the rule there has to be made here too.
        QString mag = t.magazzinoLinea;
        if (mag.isEmpty() || mag == QLatin1String("0")) mag = magazzino->MagazzinoCorrente;
        std::optional<TPresaMagazzino> presaMagazzino;
        // The warehouse is held before the movements are touched, through the module's set or by
        // this call alone, and the hold lasts until AnnullaMovimenti has returned.
        if (TPreseMagazzino* prese = PreseTenute()) prese->Prendi(mag.toInt());
        else presaMagazzino.emplace(ctx.IBDatabase1, mag.toInt());
        movimenti::Annullamento a{"MOVORD", "UBICAZIONEMERCE"};
        // A movement without a warehouse of its own counts in the order's.
        a.magazzinoSenzaProprio = mag.toInt();
        // The setting is read only for customer orders, because && stops at the first false
        // operand; supplier orders don't touch location stock.
        a.ubicazioni = k.cliente && batch.Impostazioni({QStringLiteral("GestioneUbicazioni")}).at(QStringLiteral("GestioneUbicazioni")) ==
                                        QLatin1String("1");
        a.erroreInterno = erroreInterno;
        a.erroreRicalcolo = QStringLiteral("Fallito il ricalcolo progressivi durante l'impegno ID ") + tipoTesto + idTesto;
        // SCARICATO = 0 makes the order open to commitment again. Customer orders have FATTURATO
        // cleared in the same UPDATE, so the two marks can't come apart.
        a.aggiornamenti = {{QStringLiteral("UPDATE ") + k.Tabella() + QStringLiteral(" SET SCARICATO = 0") +
                                (k.cliente ? QStringLiteral(", FATTURATO = 0") : QString()) + QStringLiteral(" WHERE ID = :ID"),
                            {{QStringLiteral("ID"), id}},
                            QStringLiteral("Fallito aggiornamento ID ") + tipoTesto + idTesto}};
        return movimenti::AnnullaMovimenti(batch, ctx.IBDatabase1, *magazzino, a, id, t.linea);
    } catch (const std::exception& e) {
        plat::messageDlg(erroreInterno + QStringLiteral("\r") + testoErrore(e), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Fills the holes in the row numbering of documents with "Rif.to a Ordine" rows. It first lists
// the documents whose numbering doesn't add up, then walks each one's rows and inserts the text
// wherever a number is skipped. One confirmation at the end covers all documents. False is also
// the answer when no document needs it.
bool TDataModuleVelmoElab::RigeneraRifOrd(const QString& tabella, const QString& campoChiave)
{
    // Table and key column are joined into the SQL as text, since identifiers can't be parameters;
    // only these four pairs get through. The pair is tested as a whole, so RIGHE with
    // CODICEDOCUMENTO is refused although both names appear in the list.
    static const QStringList ammesse{QStringLiteral("RIGHEDDT.CODICEDOCUMENTO"), QStringLiteral("RIGHEDDTCAR.CODICEDOCUMENTO"),
                                     QStringLiteral("RIGHE.CODICEFATTURA"), QStringLiteral("RIGHEFATTURECAR.CODICEFATTURA")};
    if (!ammesse.contains(tabella + QLatin1Char('.') + campoChiave)) {
        plat::messageDlg(QStringLiteral("Errore interno: tabella ") + tabella + QStringLiteral(" (") + campoChiave +
                             QStringLiteral(") non ammessa per la rigenerazione dei rif.to ordine"),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    TTabXForm& ctx = *Contesto();
    const auto avviso = [](const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); };
    // A document row with the date, number and id of the order its movement refers to; the last
    // three are NULL when the row has no movement.
    struct Riga {
        int nriga;
        QVariant data, numero, ordine;
    };
    try {
        std::vector<qint64> documenti;
        {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            // A document numbered 1, 2, 4 has three rows and a maximum of 4, so it is listed. A
            // repeated number also makes the two differ: 1, 2, 2 is listed as well, but the walk
            // below finds no hole in it and adds nothing.
            st.setSql(QStringLiteral("SELECT ") + campoChiave + QStringLiteral(", MAX(NRIGA) FROM ") + tabella +
                      QStringLiteral(" GROUP BY ") + campoChiave + QStringLiteral(" HAVING COUNT(NRIGA) <> MAX(NRIGA) ORDER BY ") +
                      campoChiave);
            st.execQuery();
            for (; !st.eof(); st.next()) documenti.push_back(st.field(0).asInt64());
            st.close();
        }
        if (documenti.empty()) {
            avviso(QStringLiteral("Nessun documento con rif.to ordine mancante!"));
            Transazione2.rollbackRetaining();
            return false;
        }
        avviso(QStringLiteral("Trovati ") + QString::number(documenti.size()) +
               QStringLiteral(" documenti con rif.to ordine da rigenerare. Avvio rigenerazione, attendere messaggio di fine!"));
        // Only these two tables also receive a row with the customer's own order reference; the
        // two CAR tables get just the order number and date.
        const bool conRifCliente = tabella == QLatin1String("RIGHE") || tabella == QLatin1String("RIGHEDDT");
        // All insertions go through this scope and are confirmed once, after the last document.
        // The error returns below leave without reaching Conferma.
        TAmbitoElab ambito(*this, StileTransazione::Modulo, FileIstruzioni::DMVelmoElab);
        const QString ins = QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + campoChiave +
                            QStringLiteral(", NRIGA, DESCRIZIONE) VALUES (:ID, :NRIGA, :DESCRIZIONE)");
        qint64 rigenerati = 0;
        for (const qint64 doc : documenti) {
            std::vector<Riga> righe;
            {
                plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
                // LEFT JOIN, because rows without an order movement still count in the numbering;
                // without them the walk would see holes that aren't there. The rows are loaded in
                // full before any insertion, so the walk doesn't meet the rows it adds.
                ImpostaIstruzione(st,
                                  QStringLiteral("SELECT R.NRIGA, M.RIFDATADOC, M.RIFNUMDOC, M.RIFIDDOC FROM ") + tabella +
                                      QStringLiteral(" R LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.") + campoChiave +
                                      QStringLiteral(" = :ID ORDER BY R.NRIGA"),
                                  {{QStringLiteral("ID"), doc}});
                st.execQuery();
                for (; !st.eof(); st.next())
                    righe.push_back(Riga{int(st.field(0).asInt64()), st.field(1).v, st.field(2).v, st.field(3).v});
                st.close();
            }
            // atteso is the number the next row should have. With rows 1, 2, 5 the walk reaches
            // row 5 expecting 3 and inserts a reference at 3. The customer's reference, if there
            // is one, goes to 4; otherwise the next pass puts another order reference there. At 5
            // the row is in its place and the walk moves on. i stays still while a hole is being
            // filled, so the loop ends only because atteso grows with each insertion.
            int atteso = 1;
            for (std::size_t i = 0; i < righe.size();) {
                const Riga& r = righe[i];
                if (r.nriga <= atteso) {
                    // A row in its place (or a repeated number) moves the walk on.
                    if (r.nriga == atteso) ++atteso;
                    ++i;
                    continue;
                }
                // The text comes from the row just after the hole: the reference precedes the
                // goods it refers to, so that row's movement tells which order was meant.
                const QString descrizione = QStringLiteral("Rif.to a Ordine Numero ") + Testo(r.numero) +
                                            QStringLiteral(" del ") + r.data.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                try {
                    ambito.Esegui(ins, {{QStringLiteral("ID"), doc}, {QStringLiteral("NRIGA"), atteso},
                                        {QStringLiteral("DESCRIZIONE"), descrizione}});
                } catch (const std::exception&) {
                    plat::messageDlg(QStringLiteral("Errore interno durante l'inserimento del rif.to ordine su documento ID ") +
                                         QString::number(doc),
                                     plat::MsgType::Error, plat::mbOK);
                    return false;
                }
                // Counts only the order references; the customer's reference rows inserted below
                // are not part of the total shown at the end.
                ++rigenerati;
                ++atteso;
                if (conRifCliente && !Testo(r.ordine).isEmpty()) {
                    QString rif;
                    // Writes the customer's reference into rif. When it stays empty no second row
                    // is added and atteso keeps its value.
                    RiportaRifVsOrdine(Testo(r.ordine), rif);
                    if (!rif.isEmpty()) {
                        try {
                            ambito.Esegui(ins, {{QStringLiteral("ID"), doc}, {QStringLiteral("NRIGA"), atteso},
                                                {QStringLiteral("DESCRIZIONE"), rif}});
                        } catch (const std::exception&) {
                            plat::messageDlg(MessaggioErroreIstruzione(ctx, QStringLiteral("il riporto dell'ordine "),
                                                                       QString::number(doc)),
                                             plat::MsgType::Error, plat::mbOK);
                            return false;
                        }
                        ++atteso;
                    }
                }
            }
        }
        // Reached only when each insertion has succeeded; the message with the total comes after
        // it, so it reports confirmed rows.
        ambito.Conferma();
        avviso(QStringLiteral("Rigenerati ") + QString::number(rigenerati) + QStringLiteral(" riferimenti a Ordine!"));
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante la rigenerazione dei rif.to ordine\r") + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace warf
