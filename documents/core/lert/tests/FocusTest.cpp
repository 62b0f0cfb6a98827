// The Enter-key sequence of the row editors: SEQINVIO rows loaded into the
// editor's lists, and the focus moved along them over a frame of
// data-aware edits.
#include <QApplication>
#include <QWidget>
#include <map>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/ui/DBControls.h"
#include "testing/core/Schermate.h"

namespace {

class Focus : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        struct Riga {
            const char* tipo;
            const char* origine;
            const char* destinazione;
            const char* decodifica;
            const char* nuovo;
            const char* ecc;
        };
        const Riga righe[] = {
            {"DDT", "QUANTITAINCIFRE", "PREZZOUNITARIO", nullptr, nullptr, "1"},
            {"DDT", "CODICEARTICOLO", "ESTENSIONECODICE", "1", nullptr, nullptr},
            {"DDT", "ESTENSIONECODICE", "QUANTITAINCIFRE", "S", "1", nullptr},
            {"DDT", "PREZZOUNITARIO", "SCONTO", "1", "true", "1"},
            {"DDT", "Prezzo", "SCONTO", nullptr, nullptr, nullptr},
            {"DDT", "SCONTO", "sconto2", nullptr, nullptr, nullptr},
            {"DDT", "SCONTO2", "SCONTO3", nullptr, nullptr, nullptr},
            {"DDT", "DESCRIZIONE", "UDM", nullptr, nullptr, nullptr},
            {"DDT", "UDM", "NOTE", nullptr, nullptr, nullptr},
            {"FT", "CODICEARTICOLO", "DESCRIZIONE", "1", "1", "1"},
        };
        auto v = [](const char* t) { return t ? QStringLiteral("'%1'").arg(t) : QStringLiteral("NULL"); };
        for (const Riga& r : righe)
            sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, "
                               "NUOVORECORD, ABILITAECC) VALUES (%1, %2, %3, %4, %5, %6)")
                    .arg(v(r.tipo), v(r.origine), v(r.destinazione), v(r.decodifica), v(r.nuovo), v(r.ecc)));
    }

    // A row-editor frame: edits in creation order, the two price edits
    // inside a panel of their own.
    void creaFrame()
    {
        frame = std::make_unique<QWidget>();
        auto edit = [&](QWidget* parent, const char* nome, const char* campo) {
            auto* e = new plat::DBEdit(parent);
            e->setObjectName(QString::fromLatin1(nome));
            e->setDataField(QString::fromLatin1(campo));
            edits[nome] = e;
            return e;
        };
        edit(frame.get(), "EditCodice", "CODICEARTICOLO");
        edit(frame.get(), "EditEstensione", "ESTENSIONECODICE");
        edit(frame.get(), "EditQuantita", "QUANTITAINCIFRE");
        auto* pannello = new QWidget(frame.get());
        edit(pannello, "EditPrezzoA", "PREZZOUNITARIO");
        edit(pannello, "EditPrezzoB", "PREZZOUNITARIO");
        edit(frame.get(), "EditPrezzoMaiusc", "PREZZO");
        edit(frame.get(), "EditPrezzoMinusc", "Prezzo");
        edit(frame.get(), "EditSconto", "SCONTO");
        edit(frame.get(), "EditSconto2", "SCONTO2");
        edit(frame.get(), "EditSconto3", "SCONTO3")->setEnabled(false);
        edit(frame.get(), "EditDescrizione", "DESCRIZIONE");
        edit(frame.get(), "EditUdm", "UDM")->hide();
        edit(frame.get(), "EditNote", "NOTE")->setFocusPolicy(Qt::ClickFocus);
        frame->show();
        frame->activateWindow();
        testing_support::ProcessaEventi();
    }

    QString fuoco() const { return frame->focusWidget() ? frame->focusWidget()->objectName() : QString(); }

    std::unique_ptr<QWidget> frame;
    std::map<std::string, plat::DBEdit*> edits;
};

TEST_F(Focus, ListsOfAKindAreAppendedInOriginOrderWithExactFlags)
{
    warf::TDataModuleLert& dm = modulo();
    QStringList o{"X"}, d{"Y"}, dec, nuovi, ecc{"Z"};
    dm.CaricaListeFocus("DDT", o, d, dec, nuovi, &ecc);
    EXPECT_EQ(o, QStringList({"X", "CODICEARTICOLO", "DESCRIZIONE", "ESTENSIONECODICE", "PREZZOUNITARIO", "Prezzo",
                              "QUANTITAINCIFRE", "SCONTO", "SCONTO2", "UDM"}));
    EXPECT_EQ(d, QStringList({"Y", "ESTENSIONECODICE", "UDM", "QUANTITAINCIFRE", "SCONTO", "SCONTO", "PREZZOUNITARIO",
                              "sconto2", "SCONTO3", "NOTE"}));
    EXPECT_EQ(dec, QStringList({"CODICEARTICOLO", "PREZZOUNITARIO"}));  // "S" is not set
    EXPECT_EQ(nuovi, QStringList({"ESTENSIONECODICE"}));                 // nor is "true"
    EXPECT_EQ(ecc, QStringList({"Z", "PREZZOUNITARIO", "QUANTITAINCIFRE"}));

    // Without a check list; a kind without rows adds nothing.
    QStringList o2, d2, dec2, nuovi2;
    dm.CaricaListeFocus("FT", o2, d2, dec2, nuovi2);
    EXPECT_EQ(o2, QStringList({"CODICEARTICOLO"}));
    EXPECT_EQ(nuovi2, QStringList({"CODICEARTICOLO"}));
    dm.CaricaListeFocus("CORR", o2, d2, dec2, nuovi2);
    EXPECT_EQ(o2.size(), 1);
    EXPECT_EQ(d2.size(), 1);
}

TEST_F(Focus, EnterMovesAlongTheSequenceOnlyToAFieldThatCanTakeIt)
{
    warf::TDataModuleLert& dm = modulo();
    QStringList o, d, dec, nuovi;
    dm.CaricaListeFocus("DDT", o, d, dec, nuovi);
    creaFrame();

    struct Caso {
        const char* da;
        const char* a;  // nullptr: no move, false
    };
    const Caso casi[] = {
        {"EditCodice", "EditEstensione"},
        {"EditEstensione", "EditQuantita"},
        {"EditQuantita", "EditPrezzoA"},       // the first of two edits of the field, inside a panel
        {"EditPrezzoB", "EditSconto"},
        {"EditPrezzoMinusc", "EditSconto"},    // "Prezzo" as written
        {"EditPrezzoMaiusc", nullptr},         // "PREZZO" is another field
        {"EditSconto", nullptr},               // destination "sconto2" matches no field
        {"EditSconto2", nullptr},              // destination disabled
        {"EditDescrizione", nullptr},          // destination hidden
        {"EditUdm", nullptr},                  // destination without tab stop
        {"EditNote", nullptr},                 // no move from the field
        {"EditInesistente", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.da);
        edits["EditDescrizione"]->setFocus();
        const bool mosso = dm.ImpostaFocus(*frame, c.da, false, o, d);
        EXPECT_EQ(mosso, c.a != nullptr);
        EXPECT_EQ(fuoco(), c.a ? c.a : "EditDescrizione");
    }

    // A kind without a sequence never moves.
    QStringList o2, d2, dec2, nuovi2;
    dm.CaricaListeFocus("CORR", o2, d2, dec2, nuovi2);
    EXPECT_FALSE(dm.ImpostaFocus(*frame, "EditCodice", false, o2, d2));
    EXPECT_EQ(fuoco(), "EditDescrizione");
}

TEST_F(Focus, FirstFieldIsTheLowestTabOrderThatCanTakeTheFocus)
{
    warf::TDataModuleLert& dm = modulo();
    creaFrame();
    const QStringList vuota;

    // Numbers of creation: the code comes first.
    edits["EditSconto"]->setFocus();
    EXPECT_TRUE(dm.ImpostaFocus(*frame, QString(), true, vuota, vuota));
    EXPECT_EQ(fuoco(), "EditCodice");

    for (auto& [nome, e] : edits) e->setTabOrderNumber(8);
    for (const char* n : {"EditSconto3", "EditUdm", "EditNote"}) edits[n]->setTabOrderNumber(0);  // cannot take it
    edits["EditSconto2"]->setTabOrderNumber(2);
    edits["EditPrezzoB"]->setTabOrderNumber(2);  // a tie: the first in the frame wins
    edits["EditQuantita"]->setTabOrderNumber(500);
    EXPECT_TRUE(dm.ImpostaFocus(*frame, QString(), true, vuota, vuota));
    EXPECT_EQ(fuoco(), "EditPrezzoB");

    // Numbers at or above the frame's component count do not count: no
    // field, the focus stays, still true.
    for (auto& [nome, e] : edits) e->setTabOrderNumber(500);
    edits["EditSconto"]->setFocus();
    EXPECT_TRUE(dm.ImpostaFocus(*frame, QString(), true, vuota, vuota));
    EXPECT_EQ(fuoco(), "EditSconto");
}

} // namespace
