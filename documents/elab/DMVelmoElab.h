#pragma once
// The document-processing data module: created by a document editor for one
// piece of work on its call context, given the editor's documents data
// module and that module's warehouse data module, run as a chain of
// operations that each answer a Boolean (the caller stops at the first
// False and rolls back retaining its own work), then freed.
//
// It owns three queries and a long-lived transaction of its own; the call
// context and the two data modules are the caller's, held through the
// caller's own cells and read at every use, so an operation always sees the
// caller's current objects.
#include <QString>
#include <QStringList>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleLert;
class TDataModuleWarf;

// What is known of one agent: its code (0: none), its AGENTI.DESCRIZIONE
// and its state: 0 no agent (NULL or 0), 1 a code AGENTI does not hold,
// 2 an agent of AGENTI (only then is the name filled).
struct TAgenteInfo {
    qint32 Codice = 0;
    QString Nome;
    quint8 Stato = 0;
};

class TDataModuleVelmoElab : public TDataModuleBase {
    Q_OBJECT
public:
    // Binds the queries: QueryAux1 and QueryAux2 to the company archive and
    // the context's main transaction, QueryAux3 to Transazione2, which is
    // started here ("isc_tpb_concurrency", "isc_tpb_nowait") and stays open
    // for the module's life. Raises plat::DbError when the company archive
    // is not connected.
    explicit TDataModuleVelmoElab(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleVelmoElab() override;

    plat::Query QueryAux1;  // reading loops on the main transaction
    plat::Query QueryAux2;  // statements and re-read selections on the main transaction
    plat::Query QueryAux3;  // statements on Transazione2

    // The caller's cells of its documents data module and of that module's
    // warehouse data module, set right after creation; not owned.
    TDataModuleLert** ModuloDocumenti = nullptr;
    TDataModuleWarf** ModuloMagazzino = nullptr;

    // The modules behind the cells. An operation that needs one and finds
    // it unset (no cell, or an empty one) gets nullptr after an internal
    // error message, and gives up: False, or an empty text for a look-up.
    TDataModuleLert* Documenti();
    TDataModuleWarf* Magazzino();

    // ---- Warehouse look-ups and supplier codes
    // The warehouse of a document: the one its line links (the line given,
    // else the LINEA of header `tabella`.ID = id), else the current
    // warehouse of ModuloMagazzino, also when the line or the header does
    // not exist. Empty, after the message, when ModuloMagazzino is unset.
    void MagazzinoLinea(const QString& linea, const QString& tabella, const QString& idDocumento,
                        QString& magazzino);
    // MAGAZZINI.SUBMAGTIPO of the warehouse, read in a short transaction of
    // its own; empty for a warehouse that does not exist.
    void SubMagTipoMagazzino(const QString& magazzino, QString& subMagTipo);
    // The newest opening of the warehouse, "0" when it has none; empty,
    // after the message, when ModuloMagazzino is unset.
    void AperturaMagazzino(const QString& magazzino, QString& idApertura);
    // Gives every row of the incoming note that fulfils a supplier-order row
    // (through its order movement) that row's CODICEARTICOLOCLIFOR, an empty
    // one too; a row whose order row no longer exists keeps its code. All or
    // nothing on the main transaction: committed retaining (True), or, when
    // an update fails, the statement saved to "DMVelmoElab.sql" in the
    // "Directory bin" folder, an error message naming the file, rolled back
    // retaining (False).
    bool AssegnaCodiceFornitore(const QString& idDDTCar);

    // ---- Company settings (TABX) on the main transaction
    // The TESTO (or MEMO) of the first row of that name, of the current user
    // with `perUtente`; empty when there is none. A failed read raises
    // plat::DbError.
    void ValoreTabX(const QString& nome, bool perUtente, QString& testo);
    QString ValoreTabX(const QString& nome, bool perUtente);
    void ValoreMTabX(const QString& nome, bool perUtente, QString& testo);
    // Updates every matching row, or inserts one (NULL for an empty text);
    // quotes are stored as "´"; commits retaining. False on any failure,
    // without a message.
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);
    bool SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente);

    // ---- Order references, agent and exemption code of documents made from orders
    // The order-reference row of a document made from the customer order:
    // the line's RIFINDOCDEST template, or the standard one, with the
    // order's number and date in place of NUMERODOC and DATADOC; empty when
    // "EscludiRifOrdInDDTFT" is "1". Database failures reach the caller.
    void ComponiRigaRifOrd(const QString& idOrdine, QString& riga);
    // The customer's own reference in the order's notes (from "Rif" of the
    // first "***Rif" to the end of its line) when the order's line has
    // ABILITARIFVSORDINE "1"; empty otherwise and on any failure.
    void RiportaRifVsOrdine(const QString& idOrdine, QString& rif);
    // Gives the outgoing note the agent of the order header, else of the
    // order's customer, with a warning naming it and its source, committed
    // retaining. No valid agent: a warning, True, nothing written; the
    // note already holding that agent: True, silently. False after an
    // error message when the update fails.
    bool SettaAgeDdtDaOrdC(const QString& idOrdine, const QString& idDDT);
    // Gives the order rows with a quantity above 0 and no VAT code the
    // code of "CodiceIVAEsenzione", committed retaining. Raises
    // ErroreDocumento when the setting is empty, plat::DbError when a
    // statement fails.
    void EsDocPiuRecente_CheckCodIVA(const QString& idOrdine);
    // The text cut into lines of at most `larghezza` characters (framework
    // DividiTesto); an empty text gives no lines.
    void DividiTesto(const QString& testo, int larghezza, QStringList& righe);

private:
    TAgenteInfo leggiAgente(const QVariant& codice, const QVariant& trovato, const QVariant& nome) const;
};

} // namespace warf
