// The receipt list frame on a temporary archive, through the window: the
// customer's block through its invoice holder, the electronic status in
// colour, the lines of a user barred from some, and the decoders that run
// once the code has settled.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

class FrameCorrispEdit1Test : public testing_support::ArchivioCorrisp {};

TEST_F(FrameCorrispEdit1Test, ACustomerIsBlockedByItselfOrByItsInvoiceHolder)
{
    TCorrispForm& f = finestra();
    TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
    const struct {
        const char* numero;
        const char* ragSoc;
        const char* segnalazione;
    } casi[] = {
        {"0020", "Bianchi Srl", "Cliente bloccato"},   // its holder 1600 is blocked
        {"0014", "Rossi Spa", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(f.Posiziona(idCorrisp(QStringLiteral("CO1"), QString::fromLatin1(c.numero))));
        l.TimerCodiceClienteTimer();
        EXPECT_EQ(l.StaticRagSoc->text(), QString::fromLatin1(c.ragSoc));
        EXPECT_EQ(l.LabelSegnalazione->text(), QString::fromLatin1(c.segnalazione));
    }
}

TEST_F(FrameCorrispEdit1Test, TheElectronicStatusIsColouredWithoutRegardToCase)
{
    const struct {
        const char* stato;
        QColor colore;
    } casi[] = {
        {"SUBMITTED", QColor(Qt::yellow)}, {"new", QColor(Qt::yellow)}, {"Retry", QColor(Qt::yellow)},
        {"ready", QColor(0, 255, 0)},      {"voided", QColor(Qt::red)}, {"FAILED", QColor(Qt::red)},
        {"", QColor()},                    {"sconosciuto", QColor()},
    };
    for (const auto& c : casi) EXPECT_EQ(ColoreStatoScontrino(QString::fromLatin1(c.stato)), c.colore) << c.stato;

    // With the electronic channel the status is shown; an empty one keeps
    // the window's colour.
    impostazione(QStringLiteral("TipoScontrini"), QStringLiteral("1"));
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    sql(QStringLiteral("UPDATE CORRISP SET OPENAPI_STATUS = 'submitted' WHERE ID = %1").arg(id));
    TCorrispForm& f = finestra();
    TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
    f.show();
    EXPECT_TRUE(l.PanelOpenAPI->isVisible());
    ASSERT_TRUE(f.Posiziona(id));
    EXPECT_EQ(l.EditStatus->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The other read-only fields keep their own colour, which they share.
    for (QWidget* w : std::initializer_list<QWidget*>{l.EditNDocumento, l.EditDataDocumento, l.MemoNote})
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(212, 208, 200)) << w->objectName().toStdString();
    ASSERT_TRUE(f.Posiziona(idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"))));
    EXPECT_EQ(l.EditStatus->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
}

TEST_F(FrameCorrispEdit1Test, AUserBarredFromALineHasNoAllLinesItem)
{
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('CO2', '%1')").arg(secondoUtente));
    const TCorrispForm& libero = finestra();
    QStringList voci;
    for (int i = 0; i < libero.FrameCorrispEdit1_1->ComboLinea->count(); ++i) voci << libero.FrameCorrispEdit1_1->ComboLinea->itemText(i);
    EXPECT_EQ(voci, (QStringList{QString(), QStringLiteral("CO1"), QStringLiteral("CO2")}));

    // Its last line is the barred one: the frame chooses none, and the
    // window warns and takes the first line it may see.
    inst.setUserParameter(secondoUtente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO2"));
    TCorrispForm& f = finestra(secondoUtente);
    voci.clear();
    for (int i = 0; i < f.FrameCorrispEdit1_1->ComboLinea->count(); ++i) voci << f.FrameCorrispEdit1_1->ComboLinea->itemText(i);
    EXPECT_EQ(voci, QStringList{QStringLiteral("CO1")});
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Linea Corrispettivi impostata non valida")});
    EXPECT_EQ(f.FrameCorrispEdit1_1->ComboLinea->currentText(), QStringLiteral("CO1"));
    EXPECT_EQ(f.QueryLista.recordCount(), 2);
}

TEST_F(FrameCorrispEdit1Test, ALineBringsItsTypesAndItsPictureAlsoWithoutTypes)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    auto figura = [&](const char* nome, QSize misura) {
        QImage disegno(misura, QImage::Format_RGB32);
        disegno.fill(Qt::red);
        const QString file = cartella.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(disegno.save(file));
        return file;
    };
    sql(QStringLiteral("UPDATE LINEE SET IMMAGINE = '%1' WHERE NOME = 'CO1'").arg(cartella.filePath(QStringLiteral("manca.png"))));
    sql(QStringLiteral("UPDATE LINEE SET IMMAGINE = '%1' WHERE NOME = 'CO2'").arg(figura("co2.png", QSize(6, 4))));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, IMMAGINE) VALUES ('CO3', 'CORR', 4, '%1')")
            .arg(figura("co3.png", QSize(8, 2))));
    // Each on a window opened on the user's last line, CO1, whose file is
    // missing: no picture before.
    const struct {
        const char* linea;
        QStringList tipi;
        QStringList cliFor;
        QSize figura;
    } casi[] = {
        {"CO1", {QString(), QStringLiteral("COR"), QStringLiteral("COV")}, {QString(), QStringLiteral("C"), QStringLiteral("C")}, {}},
        {"CO2", {QString(), QStringLiteral("CO2V")}, {QString(), QStringLiteral("C")}, QSize(6, 4)},
        {"CO3", {QString()}, {QString()}, QSize(8, 2)},   // no types, its picture all the same
        {"", {}, {}, {}},                                 // every line: no types, no picture
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.linea);
        TCorrispForm& f = finestra();
        TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
        ASSERT_EQ(l.ComboLinea->currentText(), QStringLiteral("CO1"));
        l.ComboLinea->setCurrentIndex(l.ComboLinea->findText(QString::fromLatin1(c.linea), Qt::MatchExactly));
        l.ComboLineaSelect();
        ASSERT_EQ(l.ComboLinea->currentText(), QString::fromLatin1(c.linea));
        QStringList tipi;
        for (int i = 0; i < l.ComboTipoDoc->count(); ++i) tipi << l.ComboTipoDoc->itemText(i);
        EXPECT_EQ(tipi, c.tipi);
        EXPECT_EQ(l.ComboTipiDocCliFor, c.cliFor);
        EXPECT_EQ(l.ImmagineLinea->pixmap().size(), c.figura.isValid() ? c.figura : QPixmap().size());
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(FrameCorrispEdit1Test, TheCustomerDecoderRunsOnceTheCodeHasSettled)
{
    TCorrispForm& f = finestra();
    TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
    if (l.TimerCodiceCliente.isActive()) ASSERT_TRUE(testing_support::AttendiTimer(l.TimerCodiceCliente));
    // Typed one character after another, the events running between them:
    // each character starts the pause again and decodes nothing.
    for (const char* t : {"1", "17", "170", "1700"}) {
        l.EditCodiceCliente->setText(QString::fromLatin1(t));
        EXPECT_TRUE(l.TimerCodiceCliente.isActive()) << t;
        testing_support::ProcessaEventi();
        EXPECT_TRUE(l.StaticRagSoc->text().isEmpty()) << t << ": " << l.StaticRagSoc->text().toStdString();
    }
    ASSERT_TRUE(testing_support::AttendiTimer(l.TimerCodiceCliente));
    EXPECT_EQ(l.StaticRagSoc->text(), QStringLiteral("Neri Sas"));
}

} // namespace
